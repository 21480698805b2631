#include "points/point_file.h"

#include "host/data_files.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

/// Calls `use(name, code, point)` for each record.
template <class Use>
void ForEachRecord(ItemReader& file, StopAt stop, const Use& use) {
  // Whether the next record starts a line, or follows another on its line.
  bool line_start = true;
  while (true) {
    if (stop == StopAt::kTwoBlanks && line_start) file.SkipBlankLines();
    if (file.AtEnd()) return;
    const Item name = file.Next();
    const bool stops = stop == StopAt::kEmptyName ? name.IsEmpty() : name.text == "  ";
    // A blank line ends the reading at once; any other empty name once its record is whole, so
    // that a comma after the elevation fails as any sixth item does.
    if (stops && (stop == StopAt::kTwoBlanks || (line_start && name.ends_line))) return;
    const Item code = file.Next();
    const Item x = file.Next();
    const Item y = file.Next();
    const Item z = file.Next();
    line_start = z.ends_line;
    // A line with an item too few or too many would shift every later record.
    if (z.line != name.line && !z.ends_line) {
      throw file.Failure(name.line, "每个点应有五项：点名,编码,X,Y,高程");
    }
    if (stops) return;
    use(name, code,
        PointCoords{CoordinateIn(file, x, "X坐标"), CoordinateIn(file, y, "Y坐标"),
                    z.IsEmpty() ? 0 : CoordinateIn(file, z, "高程")});
  }
}

}  // namespace

std::vector<PointRecord> ReadPointRecords(ItemReader file, StopAt stop) {
  std::vector<PointRecord> records;
  ForEachRecord(file, stop, [&](const Item& name, const Item& code, const PointCoords& point) {
    records.push_back({name.Value(), code.Value(), point});
  });
  return records;
}

PointList ReadPoints(ItemReader file, StopAt stop) {
  PointList points;
  ForEachRecord(file, stop,
                [&](const Item&, const Item&, const PointCoords& p) { points.push_back(p); });
  return points;
}

void WriteNumberedPoint(ItemWriter& file, std::size_t number, const PointCoords& point) {
  file.WriteItems(number, ItemValue(), point.x, point.y, point.z);
}

void WriteComposedPoint(ItemWriter& file, std::int64_t number, const PointCoords& point) {
  file.WriteLine(PaddedText(static_cast<double>(number)) + ",," + FourDecimalsText(point.x) + "," +
                 FourDecimalsText(point.y) + "," + FourDecimalsText(point.z));
}

}  // namespace geoplanix
