/*
 * Trims, splits, folds and quotes UTF-8 text byte by byte. The trimming and splitting functions
 * return views into the caller's characters, which must outlive them, while lower-casing and
 * quoting build new strings. ASCII blanks and letters can be sought by byte because no byte of a
 * multi-byte character equals one.
 */
#include "text/strings.h"

#include <algorithm>

namespace geoplanix {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  // Trimming before each word keeps a run of blanks from yielding an empty word.
  while (!(text = Trim(text)).empty()) {
    words.push_back(text.substr(0, text.find_first_of(" \t")));
    text.remove_prefix(words.back().size());
  }
  return words;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t end = text.find(separator);
    pieces.push_back(text.substr(0, end));
    // Each separator adds a piece: with ',' "a,,b" gives "a", "", "b", and an empty text gives one
    // empty piece.
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), Lower);
  return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::size_t CharacterCount(std::string_view text) {
  // A byte of the form 10xxxxxx continues a character, so only first bytes count.
  return std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; });
}

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::size_t end = std::min(text.size(), kLongest);
  while (end < text.size() && end > 0 && (text[end] & 0xC0) == 0x80) --end;
  std::string excerpt;
  for (const char c : text.substr(0, end)) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) {
      excerpt += c;
      continue;
    }
    // The signs for the control characters stand from U+2400 on, that for delete at U+2421.
    const unsigned sign = code == 0x7F ? 0x21 : code;
    // U+2400 is E2 90 80 in UTF-8, so the code goes into the last byte: a tab, 9, becomes E2 90
    // 89.
    excerpt += {'\xE2', '\x90', static_cast<char>(0x80 + sign)};
  }
  return end < text.size() ? excerpt + "…" : excerpt;
}

}  // namespace geoplanix
