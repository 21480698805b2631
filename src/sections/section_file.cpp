/*
 * Reads and writes sections as lines of items. Reading goes line by line: a header opens a
 * section, and number lines add samples to the section opened last.
 */
#include "sections/section_file.h"

#include "host/data_files.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

/// The items of the next line that has any.
std::vector<Item> NextLine(ItemReader& file) {
  std::vector<Item> items;
  file.SkipBlankLines();
  while (!file.AtEnd()) {
    items.push_back(file.Next());
    if (items.back().ends_line) break;
  }
  // Empty only at the end of the file, which is what ends the loop in ReadSections.
  return items;
}

bool IsHeader(const Item& item) { return item.text == kSectionHeader; }

double Second(const ItemReader& file, const std::vector<Item>& items, std::string_view what) {
  if (items.size() < 2) throw file.Failure(items.front().line, "缺少" + std::string(what));
  return CoordinateIn(file, items[1], what);
}

}  // namespace

std::optional<std::vector<FileSection>> ReadSections(ItemReader file) {
  std::vector<Item> line = NextLine(file);
  // This also guarantees that a section is open before the first sample line is reached.
  if (line.empty() || !IsHeader(line.front())) return std::nullopt;
  std::vector<FileSection> sections;
  for (; !line.empty(); line = NextLine(file)) {
    if (IsHeader(line.front())) {
      sections.push_back({Second(file, line, "里程")});
    } else if (ParseNumber(line.front().text)) {
      const double offset = CoordinateIn(file, line.front(), "偏距");
      // After a header with chainage 100, the line -5,12.3 adds a sample with d = -5 and z = 12.3
      // to that section.
      sections.back().samples.push_back({0, 0, Second(file, line, "高程"), offset});
    }
  }
  return sections;
}

void WriteSection(ItemWriter& file, const FileSection& section) {
  file.WriteItems(std::string(kSectionHeader), section.chainage);
  for (const SectionSample& s : section.samples) file.WriteItems(s.d, s.z);
}

// Falls back to the value itself if its text does not parse.
double AsWritten(double value) { return ParseNumber(PlainText(value)).value_or(value); }

}  // namespace geoplanix
