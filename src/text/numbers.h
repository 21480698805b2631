// Numbers as text, and the rounding that goes with it. Nothing here looks at the locale.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace geoplanix {

/// The nearest whole number; a half goes to the even one.
double RoundHalfEven(double value);

/// `value` times 10^decimals, rounded half to even, and divided again. It cannot overflow.
double RoundToDecimals(double value, int decimals);

/// `value` rounded half to even. Throws when that does not fit.
std::int32_t RoundToInt32(double value);

/// At most 15 significant digits and no trailing zeros: "12.5", "0.5", "-3", "1.5E+20".
std::string PlainText(double value);
void AppendPlainText(std::string& text, double value);

/// For labels: a blank stands for the plus sign, and no 0 before the point: " 12.5", "-.25".
std::string LabelText(double value);

/// For composed lines: the plain text, after a blank unless negative, and before one: " 7 ".
std::string PaddedText(double value);

/// The pattern "#.0000", four decimals and no 0 before the point: "12.5000", "-.2500", ".0000".
std::string FourDecimalsText(double value);

/// The shortest text that reads back as exactly `value`.
std::string ExactText(double value);

/// "hh:mm:ss", the hours starting again after a day.
std::string ElapsedText(std::chrono::steady_clock::duration elapsed);

/// Reads a sign, digits, a point and an exponent, with blanks around. "nan", "inf" and whatever
/// is too large for a double are not numbers.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace geoplanix
