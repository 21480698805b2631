/*
 * Classifies group codes and converts their values between text and numbers. KindOf decides how a
 * value is to be read, and SameMeaning builds on it to compare tags whose spellings differ. The
 * parsers trim the text and demand that all of it be used up, returning nothing otherwise.
 */
#include "workbench/dxf/tags.h"

#include <cmath>

#include "text/strings.h"

namespace geoplanix::workbench::dxf {
namespace {

bool Within(int code, int first, int last) { return code >= first && code <= last; }

}  // namespace

ValueKind KindOf(int code) {
  if (Within(code, 310, 319) || code == 1004) return ValueKind::kBinary;
  // Must precede the test for texts, whose range 0 to 9 includes 5.
  if (code == 5 || code == 105 || Within(code, 320, 369) || Within(code, 390, 399) ||
      Within(code, 480, 481) || code == 1005) {
    return ValueKind::kHandle;
  }
  if (Within(code, 0, 9) || Within(code, 100, 102) || Within(code, 300, 309) ||
      Within(code, 410, 419) || Within(code, 430, 439) || Within(code, 470, 479) ||
      Within(code, 999, 1003) || Within(code, 1006, 1009)) {
    return ValueKind::kText;
  }
  // Every code not listed above counts as a number.
  return ValueKind::kNumber;
}

bool IsText(int code) { return KindOf(code) == ValueKind::kText; }

bool IsReal(int code) {
  return Within(code, 10, 59) || Within(code, 110, 149) || Within(code, 210, 239) ||
         Within(code, 460, 469) || Within(code, 1010, 1059);
}

bool SameMeaning(const Tag& a, const Tag& b) {
  if (a.code != b.code) return false;
  if (a.value == b.value) return true;
  switch (KindOf(a.code)) {
    case ValueKind::kNumber: {
      // "1.0" and "1" are equal under code 40, but under 70 "1.0" isn't an integer, so the two
      // differ.
      if (IsReal(a.code)) {
        const auto x = ParseReal(a.value);
        const auto y = ParseReal(b.value);
        return x && y && *x == *y;
      }
      const auto x = ParseInteger(a.value);
      const auto y = ParseInteger(b.value);
      return x && y && *x == *y;
    }
    case ValueKind::kHandle: {
      const auto x = ParseHandle(a.value);
      // Tests `x` first, since two unreadable handles would otherwise compare as equal.
      return x && x == ParseHandle(b.value);
    }
    default: return false;
  }
}

std::optional<std::uint64_t> ParseHandle(std::string_view text) {
  text = Trim(text);
  std::uint64_t handle = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return handle;
}

std::string HandleText(std::uint64_t handle) {
  // 64 bits take at most 16 hexadecimal digits, so to_chars cannot run out of room.
  char digits[17];
  const auto end = std::to_chars(digits, digits + sizeof digits, handle, 16).ptr;
  std::string text(digits, end);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::optional<double> ParseReal(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which are refused here.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return {};
  return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

}  // namespace geoplanix::workbench::dxf
