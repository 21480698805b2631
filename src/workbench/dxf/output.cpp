/*
 * Writes tags as lines of text, gathered in a buffer of 1 MiB that goes to the file when the next
 * bytes do not fit. The public writers turn a value into text, then send the code's line, the
 * value and a line end through Append. Version, code page and line ends are settled in the
 * constructor. The last bytes reach the file only through Flush, so a caller must end with it.
 */
#include "workbench/dxf/output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "text/error.h"

namespace geoplanix::workbench::dxf {
namespace {

constexpr std::size_t kPieceSize = 1 << 20;

// Code looks codes up with at, so a code above this one or below 0 throws std::out_of_range
// instead of reading past the table.
constexpr int kLastCode = 1071;

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return (c & 0x80) == 0; });
}

}  // namespace

Output::Output(OutputFile& file, FileFormat format)
    : file_(file),
      format_(std::move(format)),
      r12_(format_.IsR12()),
      utf8_(format_.IsUtf8()),
      line_end_(format_.crlf ? "\r\n" : "\n"),
      codes_(kLastCode + 1) {
  for (int code = 0; code <= kLastCode; ++code) {
    // Codes stand right-aligned in three places, as most programs write them.
    std::string text = std::to_string(code);
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    codes_[code] = text + std::string(line_end_);
  }
  buffer_.resize(kPieceSize);
}

void Output::Text(int code, std::string_view text) {
  if (utf8_ || IsAscii(text)) return Raw(code, text);
  Raw(code, FileText(text, format_));
}

void Output::Raw(int code, std::string_view value) {
  Code(code);
  Append(value);
  End();
}

void Output::Raw(const Tags& tags) {
  for (const Tag& tag : tags) Raw(tag.code, tag.value);
}

void Output::Real(int code, double value) {
  // Checked before the code goes out, so a failure leaves no half tag in the buffer.
  if (!std::isfinite(value)) throw Error(ErrorNumber::kOverflow, "数值溢出：图形中有无效的数值");
  Code(code);
  std::array<char, 32> digits;
  Append({digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr});
  End();
}

void Output::Integer(int code, long long value) {
  Code(code);
  std::array<char, 24> digits;
  Append({digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr});
  End();
}

void Output::Angle(int code, double radians) {
  double degrees = radians * 180 / std::numbers::pi;
  // Brings the angle into one turn from 0: -90 gives -90 + 360 = 270, and 360 gives 0.
  degrees -= 360 * std::floor(degrees / 360);
  Real(code, degrees);
}

void Output::Point(int code, const PointCoords& p) {
  Real(code, p.x);
  Real(code + 10, p.y);
  Real(code + 20, p.z);
}

void Output::Point2d(int code, const PointCoords& p) {
  Real(code, p.x);
  Real(code + 10, p.y);
}

void Output::Handle(int code, std::uint64_t handle) {
  if (IsR12() && !(format_.handles && code == 5)) return;
  Code(code);
  std::array<char, 17> digits;
  char* end = std::to_chars(digits.begin(), digits.end(), handle, 16).ptr;
  for (char* c = digits.begin(); c != end; ++c) {
    if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
  }
  Append({digits.data(), end});
  End();
}

void Output::Subclass(std::string_view marker) {
  if (!IsR12()) Raw(100, marker);
}

void Output::Flush() {
  file_.Write({buffer_.data(), used_});
  used_ = 0;
}

void Output::AppendLong(std::string_view bytes) {
  // Emptying the buffer first keeps the bytes in order and lets the Append below succeed without
  // coming back here.
  Flush();
  if (bytes.size() <= buffer_.size()) return Append(bytes);
  file_.Write(bytes);
}

void Output::Code(int code) { Append(codes_.at(static_cast<std::size_t>(code))); }

}  // namespace geoplanix::workbench::dxf
