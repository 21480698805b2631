#include "points/offsets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/plane.h"

namespace geoplanix {
namespace {

/// Up to this many segments, looking at each is quicker than searching an index.
constexpr std::size_t kMostScanned = 128;

/// How much a computed offset may fall short of the true distance, at `distance` from a segment:
/// the frame turns by the table's pi, a few parts in ten thousand million.
double Slack(double distance, double longest) { return 1e-6 + 4e-9 * (distance + longest); }

}  // namespace

StructureLine::StructureLine(PointList vertices, bool closed) {
  if (closed && vertices.size() > 1) vertices.push_back(vertices.front());
  std::vector<Box> boxes;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const PointCoords& a = vertices[i];
    const PointCoords& b = vertices[i + 1];
    const auto [cosine, sine] =
        PolarOffset(1, DistanceAndDirection(b.x - a.x, b.y - a.y).direction);
    segments_.push_back({a, cosine, sine, PlanDistance(a, b)});
    longest_ = std::max(longest_, segments_.back().length);
    boxes.push_back(Box::Around(a, b));
  }
  if (segments_.size() > kMostScanned) index_ = SpatialIndex(boxes);
}

void StructureLine::Consider(std::size_t i, const PointCoords& p, double& best,
                             double& best_size) const {
  const Segment& segment = segments_[i];
  const LinePosition position = segment.Frame(p);
  if (position.along < 0 || position.along > segment.length) return;
  // Strictly smaller: of equal sizes the earlier segment's stays.
  if (std::abs(position.offset) < best_size) {
    best = position.offset;
    best_size = std::abs(position.offset);
  }
}

double StructureLine::OffsetOf(const PointCoords& p) const {
  double best = kNoOffset;
  double best_size = kNoOffset;
  if (segments_.size() <= kMostScanned) {
    for (std::size_t i = 0; i < segments_.size(); ++i) Consider(i, p, best, best_size);
    return best;
  }
  // Nearest segments first. Ties in size go to the earlier segment, whatever the visiting order.
  std::vector<std::uint32_t> near;
  index_.ForEachByDistance(p, [&](std::uint32_t segment, double squared_distance) {
    const double distance = std::sqrt(squared_distance);
    if (distance - Slack(distance, longest_) > best_size) return false;
    near.push_back(segment);
    double size = kNoOffset;
    double offset = kNoOffset;
    Consider(segment, p, offset, size);
    best_size = std::min(best_size, size);
    return true;
  });
  std::sort(near.begin(), near.end());
  best_size = kNoOffset;
  for (const std::uint32_t segment : near) Consider(segment, p, best, best_size);
  return best;
}

}  // namespace geoplanix
