// Writing the tags of a DXF file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/coords.h"
#include "text/files.h"
#include "workbench/dxf/format.h"
#include "workbench/dxf/tags.h"

namespace geoplanix::workbench::dxf {

/// Tags in the version and code page of one file, handed to it in large pieces.
class Output {
 public:
  Output(OutputFile& file, FileFormat format) : file_(file), format_(std::move(format)) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  const FileFormat& Format() const { return format_; }
  bool IsR12() const { return format_.IsR12(); }

  /// A text in UTF-8, put into the file's code page.
  void Text(int code, std::string_view text) { Raw(code, FileText(text, format_)); }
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
  void End() { buffer_ += format_.crlf ? "\r\n" : "\n"; }

  OutputFile& file_;
  FileFormat format_;
  std::string buffer_;
};

}  // namespace geoplanix::workbench::dxf
