#include "workbench/drawing/entity_index.h"

namespace geoplanix::workbench {

void EntityIndex::CatchUp(std::uint32_t end) {
  // So few newcomers are quicker looked at one by one.
  constexpr std::uint32_t kFew = 16;
  std::uint32_t first = Covered();
  if (end - first <= kFew) return;
  while (!runs_.empty() && (runs_.back().end - runs_.back().first) / 2 <= end - first) {
    first = runs_.back().first;
    runs_.pop_back();
  }
  std::vector<Box> boxes;
  boxes.reserve(end - first);
  for (std::uint32_t id = first; id < end; ++id) boxes.push_back(box_of_(acad::ObjectId{id}));
  runs_.push_back({first, end, SpatialIndex(boxes)});
}

}  // namespace geoplanix::workbench
