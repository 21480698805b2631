// Reading the tags of an ASCII DXF file one by one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/dxf/tags.h"

namespace geoplanix::workbench::dxf {

/// A tag as it stands in the file.
struct TagView {
  int code = 0;
  std::string_view value;
  std::size_t line = 0;  ///< Of its group code, counted from 1.

  Tag Copy() const { return {code, std::string(value)}; }
};

/// The tags from one "0" up to the next.
using Record = std::vector<TagView>;

Tags Copy(const Record& record);

class Reader {
 public:
  /// Throws for a DWG or a binary DXF file.
  Reader(std::string_view bytes, std::string file_name);

  /// The next tag, or false at the end of the file.
  bool Next(TagView& tag);
  /// The next tag, which must be there.
  TagView Take();
  /// The tag that `Next` will give, or false at the end.
  bool Peek(TagView& tag);

  /// The tag that starts the next record, after any comments, which are skipped; or false at
  /// the end.
  bool PeekRecord(TagView& tag);

  /// All tags from the next "0" up to the one after it. Comments before it are skipped; any
  /// other tag there fails.
  void TakeRecord(Record& record);

  bool UsesCrlf() const { return crlf_; }
  std::size_t Line() const { return line_; }
  const std::string& FileName() const { return file_name_; }
  bool AtEnd() const { return rest_.empty() && !peeked_; }

  [[noreturn]] void Fail(std::size_t line, std::string_view reason) const;

 private:
  std::string_view Line(bool& ok);

  std::string_view rest_;
  std::string file_name_;
  std::size_t line_ = 0;
  bool crlf_ = false;
  bool peeked_ = false;
  TagView peek_;
};

}  // namespace geoplanix::workbench::dxf
