// The survey point file: records of name, code, X, Y and elevation, usually one on a line.
#pragma once

#include <vector>

#include "geometry/coords.h"
#include "text/items.h"

namespace geoplanix {

struct PointRecord {
  ItemValue name;
  ItemValue code;
  PointCoords point;
};

/// The name at which a reader stops before the end of the file. That record is not used.
enum class StopAt {
  kEmptyName,  ///< A blank line is such a name.
  kTwoBlanks,  ///< Blank lines between records are passed over.
};

/// Throws, with path and line, for an X or Y that is no number, an elevation that is neither a
/// number nor empty (which is 0), a coordinate beyond those that the kernel computes exactly, a
/// record cut short, and a record that crosses a line end and then stops in the middle of a line.
std::vector<PointRecord> ReadPointRecords(ItemReader file, StopAt stop);

/// The same without the names and codes.
PointList ReadPoints(ItemReader file, StopAt stop);

/// Writes a record whose name is a running number and whose code is empty.
void WriteNumberedPoint(ItemWriter& file, std::size_t number, const PointCoords& point);

/// Writes a record in the composed form that other survey programs read: " 7
/// ,,12.5000,.5000,-.2500".
void WriteComposedPoint(ItemWriter& file, std::int64_t number, const PointCoords& point);

}  // namespace geoplanix
