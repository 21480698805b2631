// The data files are lists of items, separated by commas and line ends. A text stands in double
// quotes, a number bare, and an empty item is nothing at all.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "text/encoding.h"
#include "text/files.h"

namespace geoplanix {

/// An item that keeps its kind from reading to writing: empty, a number or a text.
using ItemValue = std::variant<std::monostate, double, std::string>;

/// An item as it stands in a file. It lives as long as its reader.
struct Item {
  std::string_view text;  ///< Without its quotes, or without the blanks around it.
  bool quoted = false;
  std::size_t line = 0;
  bool ends_line = false;

  bool IsEmpty() const { return text.empty(); }

  /// A quoted item is always a text; any other is a number if it reads as one.
  ItemValue Value() const;
};

/// Reads the items of a file in order.
class ItemReader {
 public:
  /// `bytes` is UTF-8 or GBK. `name` is for the messages.
  ItemReader(std::string name, std::string bytes);
  explicit ItemReader(const FilePath& path) : ItemReader(path.name, ReadFile(path)) {}

  bool AtEnd() const { return position_ == text_.size(); }

  /// The line of the next item.
  std::size_t Line() const { return line_; }

  /// No more items than this remain, so a count in a file can be checked before it is trusted.
  std::size_t MostItemsLeft() const { return text_.size() - position_; }

  void SkipBlankLines();

  /// The next item. An empty line is an empty item. Throws at the end of the file.
  Item Next();

  /// The next number, where blanks separate too and blank lines do not count. Throws at the end
  /// of the file and at anything else; `what` names the number in the message.
  double NextNumber(std::string_view what);

  /// The number in `item`. Throws when it holds none.
  double NumberIn(const Item& item, std::string_view what) const;

  /// The failure for bad content at `line` of this file.
  Error Failure(std::size_t line, std::string_view reason) const {
    return ContentError(name_, line, reason);
  }

 private:
  void SkipBlanks();
  std::string_view TakeUntilSeparator(bool or_blank);
  /// Passes a comma or a line end. True when the line has ended.
  bool TakeSeparator();

  std::string name_;
  std::string text_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
  std::size_t last_item_line_ = 1;
};

/// Lines of items as a data file holds them, each ended by CR LF, made apart from the file so
/// that many can be made at once and written in their order.
class ItemLines {
 public:
  /// One line of items: numbers, texts and `ItemValue`s, of which `ItemValue()` is the empty one.
  template <class First, class... Rest>
  void WriteItems(const First& first, const Rest&... rest) {
    Append(first);
    ((text_ += ',', Append(rest)), ...);
    text_ += "\r\n";
  }

  /// One line as it is given.
  void WriteLine(std::string_view line) { text_.append(line).append("\r\n"); }

  std::size_t Size() const { return text_.size(); }

  /// The lines so far in that code page; none are left. Throws when the code page cannot hold a
  /// character, naming the line as line `lines_before` + 1 of `file_name` is the first here.
  std::string TakeEncoded(CodePage code_page, std::string_view file_name, std::size_t lines_before);

 private:
  template <class Value>
  void Append(const Value& value) {
    if constexpr (std::is_arithmetic_v<Value>) {
      AppendNumber(static_cast<double>(value));
    } else if constexpr (std::same_as<Value, ItemValue>) {
      std::visit([this](const auto& held) { this->Append(held); }, value);
    } else if constexpr (!std::same_as<Value, std::monostate>) {
      AppendText(value);
    }
  }
  void AppendNumber(double number);
  void AppendText(std::string_view text);
  /// The failure for a character at `offset` that the code page cannot hold.
  Error Unwritable(std::size_t offset, std::string_view file_name, std::size_t lines_before) const;

  std::string text_;
};

/// Writes a data file line by line, each ended by CR LF. The old file stays until `Commit`.
class ItemWriter {
 public:
  /// `on_commit` is told when the file is in place.
  ItemWriter(FilePath path, CodePage code_page, std::function<void()> on_commit = {});

  template <class First, class... Rest>
  void WriteItems(const First& first, const Rest&... rest) {
    pending_.WriteItems(first, rest...);
    FlushWhenFull();
  }

  void WriteLine(std::string_view line);

  const std::string& Name() const { return name_; }
  CodePage Page() const { return code_page_; }

  /// Lines made apart, already in this file's code page, after those written so far.
  void WriteEncoded(std::string_view bytes);

  void Commit();

 private:
  void FlushWhenFull();
  void Flush();

  std::string name_;
  OutputFile file_;
  CodePage code_page_;
  std::function<void()> on_commit_;
  ItemLines pending_;
  std::size_t lines_written_ = 0;
};

}  // namespace geoplanix
