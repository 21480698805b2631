/*
 * Indexes the records by position, then gathers the matches of each place in turn.
 */
#include "points/matching.h"

#include <algorithm>
#include <cmath>

#include "geometry/spatial_index.h"

namespace geoplanix {

std::vector<std::size_t> MatchRecords(std::span<const PointCoords> places,
                                      std::span<const PointRecord> records, double tolerance) {
  const SpatialIndex index =
      SpatialIndex::Of(records, [](const PointRecord& r) { return Box::Around(r.point); });
  std::vector<std::size_t> matches;
  std::vector<std::uint32_t> near;
  for (const PointCoords& place : places) {
    near.clear();
    index.ForEachMeeting(Box::Around(place).Grown(tolerance), [&](std::uint32_t record) {
      const PointCoords& p = records[record].point;
      // The grown box only preselects; this strict test drops a record exactly `tolerance` away.
      if (std::abs(p.x - place.x) < tolerance && std::abs(p.y - place.y) < tolerance) {
        near.push_back(record);
      }
    });
    // Restores file order within one place.
    std::sort(near.begin(), near.end());
    // A record near two places is listed twice.
    matches.insert(matches.end(), near.begin(), near.end());
  }
  return matches;
}

}  // namespace geoplanix
