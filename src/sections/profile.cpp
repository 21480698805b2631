/*
 * Measures distances along a line and fills in elevations that a profile lacks. Filling works in
 * place and relies on ascending distances; the ends are settled first, so that each gap left lies
 * between two known elevations.
 */
#include "sections/profile.h"

#include <algorithm>

#include "geometry/plane.h"

namespace geoplanix {
namespace {

bool HasElevation(const SectionSample& sample) { return sample.z != 0; }

}  // namespace

std::vector<LineSegment> LineSegments(std::span<const PointCoords> line, double start) {
  std::vector<LineSegment> segments;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double end = start + PlanDistance(line[i - 1], line[i]);
    segments.push_back({line[i - 1], start, line[i], end});
    start = end;
  }
  return segments;
}

void FillEnds(Profile& profile) {
  const auto first = std::ranges::find_if(profile, HasElevation);
  // Without any elevation there is nothing to copy, and the profile stays unchanged.
  if (first == profile.end()) return;
  const auto last = std::ranges::find_if(profile.rbegin(), profile.rend(), HasElevation);
  for (auto it = profile.begin(); it != first; ++it) it->z = first->z;
  for (auto it = profile.rbegin(); it != last; ++it) it->z = last->z;
}

void FillMissingElevations(Profile& profile) {
  FillEnds(profile);
  // The first sample has an elevation once the ends are filled, so it can open the first gap.
  std::size_t before = 0;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    if (!HasElevation(profile[i])) continue;
    const SectionSample& a = profile[before];
    const SectionSample& b = profile[i];
    for (std::size_t k = before + 1; k < i; ++k) {
      const double span = b.d - a.d;
      // Between 10 at d = 0 and 20 at d = 20, a sample at d = 5 gets 10 + 5 * 10 / 20 = 12.5.
      // Neighbours at the same distance would divide by zero, so the earlier elevation is taken.
      profile[k].z = span == 0 ? a.z : a.z + (profile[k].d - a.d) * (b.z - a.z) / span;
    }
    before = i;
  }
}

}  // namespace geoplanix
