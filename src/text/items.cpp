/*
 * Reads data files item by item and writes them line by line. The reader decodes the whole file
 * once and moves one position through it, handing out views into that text and counting lines for
 * its messages. On the way out, lines gather as UTF-8 and are encoded in batches before they reach
 * the file; the count of lines already written lets a failure name the right line. Nothing
 * replaces the old file until the final commit, which flushes first.
 */
#include "text/items.h"

#include <algorithm>
#include <utility>

#include "text/numbers.h"
#include "text/strings.h"

namespace geoplanix {
namespace {

constexpr std::size_t kFlushSize = 1 << 18;

/// Old field recorders end a file with this character.
constexpr char kEndOfFileMark = '\x1A';

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// A quoted "12" stays a text and a bare 12 becomes a number. A quoted empty item is an empty text,
// while a bare one is no value.
ItemValue Item::Value() const {
  if (quoted) return std::string(text);
  if (text.empty()) return {};
  if (const auto number = ParseNumber(text)) return *number;
  return std::string(text);
}

ItemReader::ItemReader(std::string name, std::string bytes)
    : name_(std::move(name)), text_(DecodeText(std::move(bytes))) {
  // Goes before the test for a comma, which the mark would otherwise hide.
  if (text_.ends_with(kEndOfFileMark)) text_.pop_back();
  // A last line without its line end may still close with an empty item.
  if (text_.ends_with(',')) text_ += '\n';
}

// At the end `text_[position_]` is the string's terminating zero, which is no blank, so no test
// for the end is needed.
void ItemReader::SkipBlanks() {
  while (text_[position_] == ' ' || text_[position_] == '\t') ++position_;
}

void ItemReader::SkipBlankLines() {
  for (SkipBlanks(); IsLineEnd(text_[position_]); SkipBlanks()) TakeSeparator();
}

std::string_view ItemReader::TakeUntilSeparator(bool or_blank) {
  const std::size_t start = position_;
  for (; !AtEnd(); ++position_) {
    const char c = text_[position_];
    if (c == ',' || IsLineEnd(c) || (or_blank && (c == ' ' || c == '\t'))) break;
  }
  return Trim(std::string_view(text_).substr(start, position_ - start));
}

// Must be called on a separator or at the end, as it passes whatever character stands there. CR LF
// counts as one line end, and so does either alone.
bool ItemReader::TakeSeparator() {
  if (AtEnd()) return true;
  const char separator = text_[position_++];
  if (separator == ',') return false;
  if (separator == '\r' && text_[position_] == '\n') ++position_;
  ++line_;
  return true;
}

Item ItemReader::Next() {
  if (AtEnd()) throw Failure(last_item_line_, "数据不完整，文件已结束");
  SkipBlanks();
  // The line is noted before the separator is taken, since that may move `line_` on.
  Item item{.quoted = text_[position_] == '"', .line = last_item_line_ = line_};
  if (item.quoted) {
    // The search stops at a line end too, so a quoted text cannot run over several lines.
    const std::size_t close = text_.find_first_of("\"\r\n", ++position_);
    if (close == std::string::npos || text_[close] != '"') throw Failure(line_, "引号没有结束");
    item.text = std::string_view(text_).substr(position_, close - position_);
    position_ = close + 1;
    if (!TakeUntilSeparator(false).empty()) throw Failure(line_, "引号之后缺少逗号");
  } else {
    item.text = TakeUntilSeparator(false);
  }
  item.ends_line = TakeSeparator();
  return item;
}

double ItemReader::NextNumber(std::string_view what) {
  SkipBlankLines();
  if (AtEnd()) throw Failure(last_item_line_, "文件已结束，缺少" + std::string(what));
  last_item_line_ = line_;
  const double number = NumberIn({.text = TakeUntilSeparator(true), .line = line_}, what);
  // Takes "1 , 2" as two numbers, with no empty item between them. A line end stays unread, so
  // `Next` called straight after gives an empty item.
  SkipBlanks();
  if (text_[position_] == ',') TakeSeparator();
  return number;
}

double ItemReader::NumberIn(const Item& item, std::string_view what) const {
  if (const auto number = ParseNumber(item.text)) return *number;
  throw Failure(item.line, std::string(what) + "不是数值：“" + Excerpt(item.text) + "”");
}

std::string ItemLines::TakeEncoded(CodePage code_page, std::string_view file_name,
                                   std::size_t lines_before) {
  if (code_page == CodePage::kGbk) {
    PartRecoded recoded = RecodeUntilStuck(text_, "UTF-8", "GBK");
    // Thrown before `text_` is cleared, because the message quotes the line from it.
    if (recoded.stuck_at) throw Unwritable(*recoded.stuck_at, file_name, lines_before);
    text_.clear();
    return std::move(recoded.text);
  }
  return std::exchange(text_, {});
}

void ItemLines::AppendNumber(double number) { AppendPlainText(text_, number); }

void ItemLines::AppendText(std::string_view text) {
  // A text with a quote in it can only have been read bare, and only bare does it read again.
  const std::string_view quote = text.find('"') == std::string_view::npos ? "\"" : "";
  text_.append(quote).append(text).append(quote);
}

Error ItemLines::Unwritable(std::size_t offset, std::string_view file_name,
                            std::size_t lines_before) const {
  const std::string_view text = text_;
  const std::size_t start = text.rfind('\n', offset) + 1;  // 0 on the first line
  const std::size_t end = text.find('\r', offset);
  return ContentError(file_name,
                      lines_before + std::count(text.begin(), text.begin() + start, '\n') + 1,
                      "无法用GBK编码写出“" + std::string(FirstCharacter(text.substr(offset))) +
                          "”：" + Excerpt(text.substr(start, end - start)));
}

// `name_` is declared before `file_`, so it is copied before `path` is moved from.
ItemWriter::ItemWriter(FilePath path, CodePage code_page, std::function<void()> on_commit)
    : name_(path.name),
      file_(std::move(path)),
      code_page_(code_page),
      on_commit_(std::move(on_commit)) {}

void ItemWriter::WriteLine(std::string_view line) {
  pending_.WriteLine(line);
  FlushWhenFull();
}

// Flushing first keeps the pending lines ahead of these and the line count right.
void ItemWriter::WriteEncoded(std::string_view bytes) {
  Flush();
  file_.Write(bytes);
  // GBK's second bytes are never a line end.
  lines_written_ += std::ranges::count(bytes, '\n');
}

void ItemWriter::Commit() {
  Flush();
  file_.Commit();
  if (on_commit_) on_commit_();
}

// Called after whole lines, so a flush never splits one.
void ItemWriter::FlushWhenFull() {
  if (pending_.Size() >= kFlushSize) Flush();
}

void ItemWriter::Flush() {
  std::string bytes = pending_.TakeEncoded(code_page_, name_, lines_written_);
  file_.Write(bytes);
  lines_written_ += std::ranges::count(bytes, '\n');
}

}  // namespace geoplanix
