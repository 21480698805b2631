#include "workbench/dxf/output.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "text/error.h"

namespace geoplanix::workbench::dxf {
namespace {

constexpr std::size_t kPieceSize = 1 << 20;

}  // namespace

void Output::Raw(int code, std::string_view value) {
  Code(code);
  buffer_ += value;
  End();
}

void Output::Raw(const Tags& tags) {
  for (const Tag& tag : tags) Raw(tag.code, tag.value);
}

void Output::Real(int code, double value) {
  if (!std::isfinite(value)) throw Error(ErrorNumber::kOverflow, "数值溢出：图形中有无效的数值");
  Code(code);
  std::array<char, 32> digits;
  buffer_.append(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
  End();
}

void Output::Integer(int code, long long value) {
  Code(code);
  std::array<char, 24> digits;
  buffer_.append(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
  End();
}

void Output::Angle(int code, double radians) {
  double degrees = radians * 180 / std::numbers::pi;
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
  if (!IsR12() || (format_.handles && code == 5)) Raw(code, HandleText(handle));
}

void Output::Subclass(std::string_view marker) {
  if (!IsR12()) Raw(100, marker);
}

void Output::Flush() {
  file_.Write(buffer_);
  buffer_.clear();
}

void Output::Code(int code) {
  if (buffer_.size() >= kPieceSize) Flush();
  // Codes stand right-aligned in three places, as most programs write them.
  if (code < 10)
    buffer_ += "  ";
  else if (code < 100)
    buffer_ += ' ';
  std::array<char, 12> digits;
  buffer_.append(digits.data(), std::to_chars(digits.begin(), digits.end(), code).ptr);
  End();
}

}  // namespace geoplanix::workbench::dxf
