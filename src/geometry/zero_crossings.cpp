/*
 * Walks the ring edge by edge, comparing the two surfaces' elevations at the corners, and inserts
 * a point wherever the sign of their difference flips. `meets` grows in step with `ring`, so that
 * the ring can then be rotated to begin where the surfaces meet.
 */
#include "geometry/zero_crossings.h"

#include <algorithm>
#include <optional>

namespace geoplanix {
namespace {

int Sign(double value) { return (value > 0) - (value < 0); }

/// Where the difference of the surfaces changes sign from `a` to `b`, at the first surface's
/// elevation there; none where it does not.
std::optional<PointCoords> MeetingPoint(const PointCoords& a, double depth_a, const PointCoords& b,
                                        double depth_b) {
  if (Sign(depth_a) * Sign(depth_b) >= 0) return std::nullopt;
  // Depths 3 and -1 give 3 / 4, three quarters of the way to `b`. Opposite signs keep the divisor
  // from being 0.
  return Interpolate(a, b, depth_a / (depth_a - depth_b));
}

}  // namespace

PointList InsertZeroCrossings(std::span<const PointCoords> first,
                              std::span<const PointCoords> second) {
  const std::size_t n = first.size();
  PointList ring;
  std::vector<bool> meets;  // The surfaces meet at that point of `ring`.
  ring.reserve(2 * n);
  std::optional<std::size_t> first_inserted;
  const auto depth = [&](std::size_t k) { return first[k].z - second[k].z; };
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) {
      if (const auto point = MeetingPoint(first[k - 1], depth(k - 1), first[k], depth(k))) {
        if (!first_inserted) first_inserted = ring.size();
        ring.push_back(*point);
        meets.push_back(true);
      }
    }
    ring.push_back(first[k]);
    meets.push_back(depth(k) == 0);
  }
  if (n > 1) {
    if (const auto point = MeetingPoint(first[n - 1], depth(n - 1), first[0], depth(0))) {
      ring.push_back(*point);
      meets.push_back(true);
    }
  }

  std::size_t start = first_inserted.value_or(0);
  bool above = false;
  bool below = false;
  for (std::size_t k = 0; k < n; ++k) {
    above = above || depth(k) > 0;
    below = below || depth(k) < 0;
  }
  // With no point inserted before the closing edge, corner 0 may lie off the meeting line. Depths
  // 2, 0, -1 make `meets` false, true, false, true, so the ring starts at the second corner.
  if (above && below && !meets[start]) {
    start = static_cast<std::size_t>(std::ranges::find(meets, true) - meets.begin());
  }
  std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(start), ring.end());
  return ring;
}

}  // namespace geoplanix
