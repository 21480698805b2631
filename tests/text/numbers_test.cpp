/*
 * Pins down how numbers become text, how they are rounded, and which texts are read back as
 * numbers. Most checks are tables of a value with its expected results, chosen at the edges: ties,
 * signed zero, the limits of 32 bits and values that are not finite. What cannot be represented
 * must end in an error or an empty result, not in a wrong number.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "text/error.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberTexts, PlainLabelPaddedAndFourDecimals) {
  // Plain text keeps 15 significant digits, so 0.1 + 0.2 gives 0.3, and 99999999999999.99 rounds
  // up to 100000000000000. The label puts a blank in place of a plus sign and drops the zero
  // before the point; the padded form keeps that zero and adds a blank behind. Four decimals show
  // the stored double, which for the last case is 99999999999999.984375.
  const struct {
    double value;
    const char* plain;
    const char* label;
    const char* padded;
    const char* four;
  } kCases[] = {
      {0, "0", " 0", " 0 ", ".0000"},
      {-0.0, "0", " 0", " 0 ", ".0000"},
      {12.5, "12.5", " 12.5", " 12.5 ", "12.5000"},
      {-0.25, "-0.25", "-.25", "-0.25 ", "-.2500"},
      {0.00004, "0.00004", " .00004", " 0.00004 ", ".0000"},
      {38500000.12345, "38500000.12345", " 38500000.12345", " 38500000.12345 ", "38500000.1235"},
      {0.1 + 0.2, "0.3", " .3", " 0.3 ", ".3000"},
      {1e15, "1E+15", " 1E+15", " 1E+15 ", "1000000000000000.0000"},
      {1.5e-20, "1.5E-20", " 1.5E-20", " 1.5E-20 ", ".0000"},
      {123456789012345678.0, "1.23456789012346E+17", " 1.23456789012346E+17",
       " 1.23456789012346E+17 ", "123456789012345680.0000"},
      {99999999999999.99, "100000000000000", " 100000000000000", " 100000000000000 ",
       "99999999999999.9844"},
  };
  for (const auto& [value, plain, label, padded, four] : kCases) {
    EXPECT_EQ(PlainText(value), plain) << value;
    EXPECT_EQ(LabelText(value), label) << value;
    EXPECT_EQ(PaddedText(value), padded) << value;
    EXPECT_EQ(FourDecimalsText(value), four) << value;
  }
  EXPECT_THROW(PlainText(std::nan("")), Error);
  EXPECT_THROW(PlainText(-kInfinity), Error);
}

TEST(NumberTexts, PlainTextAgreesWithTheSlowWayOnEverydayNumbers) {
  for (double value = 0.0001; value < 1e14; value *= 1.37) {
    // The neighbour just below differs in the last bit, which 15 digits mostly hide; adding 0.5
    // brings in a fraction.
    for (const double v : {value, std::nextafter(value, 0.0), value + 0.5}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.15g", v);
      // Both texts are parsed back, so values are compared and not spellings.
      EXPECT_EQ(std::stod(PlainText(v)), std::stod(expected)) << expected;
    }
  }
}

TEST(Rounding, HalvesGoToTheEvenNumberAndNothingOverflows) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), 0 - 2);
  // The result is zero without a sign, which a comparison with 0 would not reveal.
  EXPECT_FALSE(std::signbit(RoundHalfEven(-0.4)));
  // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 goes to 12 and 37.5 to 38.
  EXPECT_EQ(RoundToDecimals(0.125, 2), 0.12);
  EXPECT_EQ(RoundToDecimals(0.375, 2), 0.38);
  // Too large to be scaled: the value itself, not infinity.
  EXPECT_EQ(RoundToDecimals(1e300, 4), 1e300);
  EXPECT_EQ(RoundToDecimals(-3e15, 4), -3e15);

  EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
  // The range applies after rounding: this tie goes to the even -2147483648, which still fits,
  // while 2147483647.5 below goes to 2147483648, one too many.
  EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483647 - 1);
  for (const double wrong : {2147483647.5, -2147483649.0, kInfinity, std::nan("")}) {
    try {
      RoundToInt32(wrong);
      ADD_FAILURE() << wrong;
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), ErrorNumber::kOverflow);
    }
  }
}

TEST(ParseNumber, ReadsDecimalsButNotNanInfinityOrTooLarge) {
  const struct {
    const char* text;
    std::optional<double> number;
  } kCases[] = {
      {" 12.5 ", 12.5}, {"+3", 3},         {"-.5", -0.5}, {"1e3", 1000}, {"1.5E-2", 0.015},
      {"", {}},         {"+-1", {}},       {"1,5", {}},   {"12a", {}},   {"nan", {}},
      {"inf", {}},      {"-Infinity", {}}, {"1e999", {}}, {"0x10", {}},  {"一", {}},
  };
  // Blanks around the number and a leading plus are accepted; a decimal comma, hexadecimal or
  // trailing letters give no number at all.
  for (const auto& [text, number] : kCases) EXPECT_EQ(ParseNumber(text), number) << text;
}

TEST(ElapsedText, CountsHoursMinutesAndSeconds) {
  using std::chrono::seconds;
  EXPECT_EQ(ElapsedText(seconds(0)), "00:00:00");
  EXPECT_EQ(ElapsedText(seconds(3723)), "01:02:03");
  // Whole days are dropped, so a day and 59 seconds shows as 59 seconds.
  EXPECT_EQ(ElapsedText(seconds(86400 + 59)), "00:00:59");
}

}  // namespace
}  // namespace geoplanix
