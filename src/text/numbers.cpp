/*
 * Turns numbers into text and back, and rounds them. The plain form, at most 15 significant digits
 * without trailing zeros, is the base that the label and padded forms dress up with a sign place.
 * Its digits come from an integer shortcut for everyday sizes and from the standard library for
 * the rest, and both must agree to the last digit.
 */
#include "text/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "text/error.h"
#include "text/strings.h"

namespace geoplanix {
namespace {

constexpr int kDigits = 15;

// Ends at 10^19, the largest power of ten that 64 bits hold.
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

/// A positive number to 15 digits, of which the first counts 10^exponent.
struct Decimal {
  std::array<char, kDigits> digits;
  int exponent;
};

Decimal AnyToDecimal(double value) {
  std::array<char, 32> text{};  // d.dddddddddddddde+xx
  std::to_chars(text.begin(), text.end(), value, std::chars_format::scientific, kDigits - 1);
  // The exponent starts at index 17, after the digit, the point, 14 digits and the "e". The zeros
  // that fill `text` end the string for `stoi`.
  Decimal decimal{{text[0]}, std::stoi(&text[kDigits + 2])};
  std::copy_n(&text[2], kDigits - 1, &decimal.digits[1]);
  return decimal;
}

/// Listings hold tens of millions of everyday numbers. For those, 128-bit integers give the same
/// digits several times faster.
Decimal ToDecimal(double value) {
  // Within these bounds `shift` lies between 6 and 52 and `scaled` stays below 2^100, so nothing
  // overflows.
  if (value < 1 || value >= 1e14) return AnyToDecimal(value);
  int exponent = 0;
  while (value >= static_cast<double>(kPowersOfTen[exponent + 1])) ++exponent;
  int binary_exponent = 0;
  // Exact, as a double has 53 bits: `value` equals `mantissa` / 2^`shift`.
  const auto mantissa = static_cast<std::uint64_t>(std::frexp(value, &binary_exponent) * 0x1p53);
  const int shift = 53 - binary_exponent;
  const __uint128_t scaled = __uint128_t{mantissa} * kPowersOfTen[kDigits - 1 - exponent];
  // Rounds ties to even. With a shift of 6 and a remainder of 32, an odd whole adds 31 + 1 and
  // carries at 64, while an even one stops at 63.
  const __uint128_t below_half = (__uint128_t{1} << (shift - 1)) - 1;
  const auto whole =
      static_cast<std::uint64_t>((scaled + below_half + ((scaled >> shift) & 1)) >> shift);
  // Rounding can reach a sixteenth digit: 9.999999999999998 becomes 10, and the exponent must rise
  // with it.
  if (whole == kPowersOfTen[kDigits]) return AnyToDecimal(value);
  Decimal decimal{{}, exponent};
  std::to_chars(decimal.digits.begin(), decimal.digits.end(), whole);
  return decimal;
}

// "12345" with 3 whole digits gives "123.45"; "12" with 4 gives "1200".
void AppendWithPoint(std::string& text, std::string_view digits, std::size_t whole_digits) {
  text += digits.substr(0, whole_digits);
  if (digits.size() > whole_digits) {
    text += '.';
    text += digits.substr(whole_digits);
  } else {
    text.append(whole_digits - digits.size(), '0');
  }
}

std::string WithoutLeadingZero(std::string text) {
  const std::size_t first = text.starts_with('-') ? 1 : 0;
  if (text.compare(first, 2, "0.") == 0) text.erase(first, 1);
  return text;
}

std::string WithSignPlace(const std::string& text) {
  return text.starts_with('-') ? text : ' ' + text;
}

}  // namespace

// 2.5 gives 2 and 3.5 gives 4 in the default rounding mode. Adding 0.0 turns a negative zero into
// a plain one.
double RoundHalfEven(double value) { return std::nearbyint(value) + 0.0; }

double RoundToDecimals(double value, int decimals) {
  const auto scale = static_cast<double>(kPowersOfTen.at(decimals));
  const double scaled = value * scale;
  // From 2^53 on a double has no fraction left to round, so the value is returned untouched.
  return std::abs(scaled) < 0x1p53 ? RoundHalfEven(scaled) / scale : value;
}

std::int32_t RoundToInt32(double value) {
  using Limits = std::numeric_limits<std::int32_t>;
  const double whole = RoundHalfEven(value);
  // Checked before the cast, which is undefined out of range. NaN fails both comparisons and
  // throws as well.
  if (whole >= Limits::min() && whole <= Limits::max()) return static_cast<std::int32_t>(whole);
  throw Error(ErrorNumber::kOverflow, "数值溢出：" + ExactText(value));
}

void AppendPlainText(std::string& text, double value) {
  if (!std::isfinite(value))
    throw Error(ErrorNumber::kOverflow, "数值溢出：计算结果不是有效的数值");
  if (value == 0) return text.push_back('0');
  if (value < 0) text += '-';
  const Decimal decimal = ToDecimal(std::abs(value));
  std::string_view digits(decimal.digits.data(), kDigits);
  // The value is not zero, so its first digit is not either and at least one digit remains.
  digits = digits.substr(0, digits.find_last_not_of('0') + 1);
  // 1e15 gives "1E+15" and 1e-15 gives "1E-15", where `to_string` brings the minus.
  if (std::abs(decimal.exponent) >= kDigits) {
    AppendWithPoint(text, digits, 1);
    text += decimal.exponent > 0 ? "E+" : "E";
    text += std::to_string(decimal.exponent);
  } else if (decimal.exponent >= 0) {
    AppendWithPoint(text, digits, decimal.exponent + 1);
  } else {
    // 0.00123 has exponent -3, so two zeros go before "123".
    text.append("0.").append(-decimal.exponent - 1, '0').append(digits);
  }
}

std::string PlainText(double value) {
  std::string text;
  AppendPlainText(text, value);
  return text;
}

// The zero goes first, as a blank in front would hide it: 0.5 gives " .5" and -0.5 gives "-.5".
std::string LabelText(double value) { return WithSignPlace(WithoutLeadingZero(PlainText(value))); }

std::string PaddedText(double value) { return WithSignPlace(PlainText(value)) + ' '; }

std::string FourDecimalsText(double value) {
  std::array<char, 320> text;
  // Without this, -0.00003 would come out as "-.0000".
  if (std::abs(value) < 0.00005) value = 0;
  char* end = std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed, 4).ptr;
  return WithoutLeadingZero({text.data(), end});
}

// The shortest text that reads back as the same double. Unlike `PlainText` it takes infinities and
// NaN, which `RoundToInt32` may have to report.
std::string ExactText(double value) {
  std::array<char, 32> text;
  return {text.data(), std::to_chars(text.begin(), text.end(), value).ptr};
}

std::string ElapsedText(std::chrono::steady_clock::duration elapsed) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  // Adding 100 keeps the leading zero: 7 becomes "107", then "07".
  const auto two_digits = [](auto number) { return std::to_string(100 + number).substr(1); };
  return two_digits(seconds / 3600 % 24) + ':' + two_digits(seconds / 60 % 60) + ':' +
         two_digits(seconds % 60);
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  // `from_chars` takes no plus sign. "+-5" is left whole so that it fails instead of reading as
  // -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace geoplanix
