#include "workbench/dxf/reader.h"

#include <optional>

#include "text/files.h"
#include "text/strings.h"

namespace geoplanix::workbench::dxf {
namespace {

/// A group code, with blanks around it. Far more often read than any value, so read by hand.
std::optional<int> GroupCode(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t first = i;
  int code = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 5) {
    code = code * 10 + (text[i++] - '0');
  }
  if (i == first) return std::nullopt;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i != text.size()) return std::nullopt;
  return code;
}

}  // namespace

Tags Copy(const Record& record) {
  Tags tags;
  tags.reserve(record.size());
  for (const TagView& tag : record) tags.push_back(tag.Copy());
  return tags;
}

Reader::Reader(std::string_view bytes, std::string file_name)
    : rest_(bytes), file_name_(std::move(file_name)) {
  if (bytes.starts_with("AutoCAD Binary DXF")) {
    Fail(1, "这是二进制 DXF 文件，只能打开文本格式的 DXF 文件");
  }
  if (bytes.size() >= 6 && bytes.starts_with("AC10") &&
      bytes.find('\0') < std::min<std::size_t>(bytes.size(), 4096)) {
    Fail(1, "这是 DWG 文件，只能打开文本格式的 DXF 文件");
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
  const std::size_t end = bytes.find('\n');
  crlf_ = end != std::string_view::npos && end > 0 && bytes[end - 1] == '\r';
}

std::string_view Reader::Line(bool& ok) {
  ok = !rest_.empty();
  std::size_t end = rest_.find('\n');
  std::string_view line = rest_.substr(0, end);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  // However many carriage returns end the line belong to its end: a value that ended in one
  // would not read back so from a file of LF lines.
  while (line.ends_with('\r')) line.remove_suffix(1);
  ++line_;
  return line;
}

bool Reader::Next(TagView& tag) {
  if (peeked_) {
    peeked_ = false;
    tag = peek_;
    return true;
  }
  while (!rest_.empty()) {
    bool ok = false;
    const std::string_view code_text = Line(ok);
    // Some programs end the file with blank lines.
    if (Trim(code_text).empty() && rest_.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      rest_ = {};
      return false;
    }
    tag.line = line_;
    const auto code = GroupCode(code_text);
    if (!code || *code < 0 || *code > 1071) {
      if (code_text.find('\0') != std::string_view::npos) Fail(line_, "文件中有二进制数据");
      Fail(line_, "这里应是组码，却是“" + Excerpt(code_text) + "”");
    }
    tag.code = static_cast<int>(*code);
    tag.value = Line(ok);
    if (!ok) Fail(tag.line, "组码 " + std::to_string(tag.code) + " 之后缺少它的值");
    return true;
  }
  return false;
}

TagView Reader::Take() {
  TagView tag;
  if (!Next(tag)) Fail(line_, "文件在此意外结束，缺少 0 EOF");
  return tag;
}

bool Reader::Peek(TagView& tag) {
  if (!peeked_ && !Next(peek_)) return false;
  peeked_ = true;
  tag = peek_;
  return true;
}

bool Reader::PeekRecord(TagView& tag) {
  // Comments between records go, like those between sections.
  while (Peek(tag) && tag.code == 999) Take();
  return Peek(tag);
}

void Reader::TakeRecord(Record& record) {
  record.clear();
  TagView first;
  PeekRecord(first);
  first = Take();
  // Anything else would join the record before it when written again.
  if (first.code != 0) Fail(first.line, "这里应是组码 0，却是组码 " + std::to_string(first.code));
  record.push_back(first);
  TagView next;
  while (Peek(next) && next.code != 0) record.push_back(Take());
}

void Reader::Fail(std::size_t line, std::string_view reason) const {
  throw ContentError(file_name_, line, reason);
}

}  // namespace geoplanix::workbench::dxf
