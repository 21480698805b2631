// Writing the tags of a DXF file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/coords.h"
#include "text/files.h"
#include "workbench/dxf/format.h"
#include "workbench/dxf/tags.h"

namespace geoplanix::workbench::dxf {

/// Tags in the version and code page of one file, handed to it in large pieces.
class Output {
 public:
  Output(OutputFile& file, FileFormat format);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  const FileFormat& Format() const { return format_; }
  bool IsR12() const { return r12_; }

  /// A text in UTF-8, put into the file's code page.
  void Text(int code, std::string_view text);
  /// A value as it stands in the file.
  void Raw(int code, std::string_view value);
  void Raw(const Tags& tags);
  /// The shortest text that reads back as exactly `value`.
  void Real(int code, double value);
  void Integer(int code, long long value);
  void Angle(int code, double radians);
  /// `code`, `code + 10` and `code + 20`.
  void Point(int code, const PointCoords& p);
  void Point2d(int code, const PointCoords& p);

  // These say nothing in R12, nor a handle in a file without them.
  void Handle(int code, std::uint64_t handle);
  void Owner(std::uint64_t handle) {
    if (!IsR12()) Handle(330, handle);
  }
  void Subclass(std::string_view marker);

  /// Hands what is left to the file.
  void Flush();

 private:
  void Code(int code);
  void End() { Append(line_end_); }
  void Append(std::string_view bytes) {
    if (bytes.size() > buffer_.size() - used_) return AppendLong(bytes);
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void AppendLong(std::string_view bytes);

  OutputFile& file_;
  FileFormat format_;
  bool r12_;
  bool utf8_;
  std::string_view line_end_;
  /// Each group code as it stands on its line, with the line's end.
  std::vector<std::string> codes_;
  std::string buffer_;  ///< Of a fixed size, filled up to `used_`.
  std::size_t used_ = 0;
};

}  // namespace geoplanix::workbench::dxf
