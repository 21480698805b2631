/*
 * Reads the lines typed for the print, colour, font and page dialogs. The three that take only
 * numbers share one strict reader, which demands an exact count and range, while the font line is
 * taken apart on its own. A line that does not fit is refused whole, with the expected form and
 * the line itself in the message.
 */
#include "workbench/dialog_answers.h"

#include <cmath>
#include <limits>
#include <vector>

#include "text/numbers.h"
#include "text/strings.h"
#include "workbench/frontend.h"

namespace geoplanix::workbench {
namespace {

/// The whole numbers of a line "A,B,...", each from `least` to `most`.
template <class Whole>
std::vector<Whole> WholeNumbers(std::string_view line, std::size_t count, std::string_view form,
                                double least = std::numeric_limits<Whole>::min(),
                                double most = std::numeric_limits<Whole>::max()) {
  const std::vector<std::string_view> pieces = Split(line, ',');
  std::vector<Whole> numbers;
  for (const std::string_view piece : pieces) {
    const std::optional<double> number = ParseNumber(piece);
    // The range is tested before the cast, since converting a double that does not fit the integer
    // type is undefined.
    if (!number || *number != std::trunc(*number) || *number < least || *number > most) break;
    numbers.push_back(static_cast<Whole>(*number));
  }
  // Both counts matter: where three are wanted, "1,2,3,x" gives three numbers but four pieces, and
  // "1,x,3" gives three pieces but only one number.
  if (numbers.size() != count || pieces.size() != count) {
    throw Refusal{"需要 " + std::string(form) + "，而不是“" + std::string(line) + "”"};
  }
  return numbers;
}

}  // namespace

platform::PrintJob ParsePrintJob(std::string_view line, const platform::PrintJob& offered) {
  const auto numbers = WholeNumbers<std::int16_t>(line, 3, "份数,起始页,终止页", 0);
  platform::PrintJob job = offered;
  job.copies = numbers[0];
  job.from_page = numbers[1];
  job.to_page = numbers[2];
  return job;
}

platform::Rgb ParseColor(std::string_view line) {
  const auto rgb = WholeNumbers<std::int32_t>(line, 3, "R,G,B（0 到 255）", 0, 255);
  // Red goes into the lowest byte: "255,128,0" gives 255 + 128 * 256 = 33023.
  return rgb[0] | rgb[1] << 8 | rgb[2] << 16;
}

platform::Font ParseFont(std::string_view line, const platform::Font& offered) {
  const std::vector<std::string_view> pieces = Split(line, ',');
  const auto refuse = [&] {
    return Refusal{"需要 字体名,字号[,bold][,italic][,underline][,strikeout]，而不是“" +
                   std::string(line) + "”"};
  };
  constexpr double kLargest = 1638;  // Tenths of it still fit in 16 bits.
  const std::optional<double> points = pieces.size() >= 2 ? ParseNumber(pieces[1]) : std::nullopt;
  if (Trim(pieces[0]).empty() || !points || *points <= 0 || *points > kLargest) throw refuse();
  // The words below only switch styles on, so an offered bold font stays bold for "宋体,12".
  platform::Font font = offered;
  font.name = Trim(pieces[0]);
  // 10.5 points become 105.
  font.size_in_tenths = static_cast<std::int32_t>(std::lround(*points * 10));
  for (std::size_t i = 2; i < pieces.size(); ++i) {
    const std::string word = LowerCase(Trim(pieces[i]));
    if (word == "bold") {
      font.weight = 700;
    } else if (word == "italic") {
      font.italic = true;
    } else if (word == "underline") {
      font.underline = true;
    } else if (word == "strikeout") {
      font.strike_out = true;
    } else {
      throw refuse();
    }
  }
  return font;
}

platform::PageSetup ParsePageSetup(std::string_view line) {
  const auto n = WholeNumbers<std::int32_t>(line, 6, "宽,高,左,上,右,下（0.01 毫米）", 0);
  return {n[0], n[1], n[2], n[3], n[4], n[5]};
}

}  // namespace geoplanix::workbench
