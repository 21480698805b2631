#pragma once

#include <functional>
#include <vector>

#include "acad/entities.h"
#include "geometry/spatial_index.h"

namespace geoplanix::workbench {

/// Finds entities by place while they come and go. Adding one costs nothing until the next
/// search, which packs the newcomers into a run of their own. Runs of like size are merged, so
/// there are always few. An erased entity stays in its run until that is packed again.
class EntityIndex {
 public:
  /// `box_of` gives the extent of an entity; an empty one for those that are not to be found.
  explicit EntityIndex(std::function<Box(acad::ObjectId)> box_of) : box_of_(std::move(box_of)) {}

  /// For when extents have changed.
  void Clear() { runs_.clear(); }

  /// The entities below the id `end` whose boxes pass `wanted`, oldest first, and perhaps some
  /// erased ones. A box that holds a wanted box must be wanted too.
  template <class Wanted>
  std::vector<acad::ObjectId> Search(std::uint32_t end, const Wanted& wanted) {
    CatchUp(end);
    std::vector<acad::ObjectId> found;
    for (const Run& run : runs_) {
      run.index.Search(wanted,
                       [&](auto item) { found.push_back(acad::ObjectId{run.first + item}); });
    }
    std::ranges::sort(found);
    for (std::uint32_t id = Covered(); id < end; ++id) {
      const Box box = box_of_(acad::ObjectId{id});
      if (!box.IsEmpty() && wanted(box)) found.push_back(acad::ObjectId{id});
    }
    return found;
  }

 private:
  /// The entities from the id `first` up to, but without, `end`.
  struct Run {
    std::uint32_t first;
    std::uint32_t end;
    SpatialIndex index;
  };

  std::uint32_t Covered() const { return runs_.empty() ? 0 : runs_.back().end; }
  void CatchUp(std::uint32_t end);

  std::function<Box(acad::ObjectId)> box_of_;
  std::vector<Run> runs_;
};

}  // namespace geoplanix::workbench
