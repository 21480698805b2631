#include "points/offsets.h"

#include <cmath>
#include <limits>

#include "geometry/plane.h"

namespace geoplanix {
namespace {

/// How much a computed offset may fall short of the true distance, at `distance` from a segment:
/// the frame turns by the table's pi, a few parts in ten thousand million.
double Slack(double distance, double longest) { return 1e-6 + 4e-9 * (distance + longest); }

}  // namespace

StructureLine::StructureLine(PointList vertices, bool closed) : vertices_(std::move(vertices)) {
  if (closed && vertices_.size() > 1) vertices_.push_back(vertices_.front());
  std::vector<Box> boxes;
  for (std::size_t i = 0; i + 1 < vertices_.size(); ++i) {
    boxes.push_back(Box::Around(vertices_[i], vertices_[i + 1]));
    longest_ = std::max(longest_, PlanDistance(vertices_[i], vertices_[i + 1]));
  }
  segments_ = SpatialIndex(boxes);
}

double StructureLine::OffsetOf(const PointCoords& p) const {
  double best = kNoOffset;
  double best_size = kNoOffset;
  std::uint32_t best_segment = std::numeric_limits<std::uint32_t>::max();
  segments_.ForEachByDistance(p, [&](std::uint32_t segment, double squared_distance) {
    const double distance = std::sqrt(squared_distance);
    if (distance - Slack(distance, longest_) > best_size) return false;
    const PointCoords& a = vertices_[segment];
    const PointCoords& b = vertices_[segment + 1];
    const LinePosition position = ToLineFrame(a, b, p);
    if (position.along < 0 || position.along > PlanDistance(a, b)) return true;
    const double size = std::abs(position.offset);
    if (size < best_size || (size == best_size && segment < best_segment && size < kNoOffset)) {
      best = position.offset;
      best_size = size;
      best_segment = segment;
    }
    return true;
  });
  return best;
}

}  // namespace geoplanix
