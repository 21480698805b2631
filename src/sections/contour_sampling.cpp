#include "sections/contour_sampling.h"

#include <algorithm>
#include <limits>
#include <map>

#include "geometry/intersections.h"
#include "geometry/plane.h"

namespace geoplanix {
namespace {

struct Crossing {
  std::size_t line_segment;
  std::uint32_t contour;
  std::uint32_t segment;
  SectionSample sample;
};

/// Adds a crossing in distance order. While the profile holds one sample, a crossing at its
/// distance goes before it; once it holds more, such a crossing is dropped.
void InsertInOrder(Profile& profile, const SectionSample& sample) {
  const auto place = std::ranges::lower_bound(profile, sample.d, {}, &SectionSample::d);
  if (profile.size() >= 2 && place != profile.end() && place->d == sample.d) return;
  profile.insert(place, sample);
}

/// Orders the crossings as a fence along the line would meet them: by line segment, then by the
/// contour that the whole line meets first, then by the contour's own segment order.
void SortAsFenceMeetsThem(std::vector<Crossing>& crossings) {
  std::map<std::uint32_t, std::pair<double, std::uint32_t>> first_meeting;
  for (const Crossing& c : crossings) {
    auto [it, added] = first_meeting.try_emplace(c.contour, c.sample.d, c.contour);
    if (!added) it->second.first = std::min(it->second.first, c.sample.d);
  }
  std::ranges::stable_sort(crossings, [&](const Crossing& p, const Crossing& q) {
    return std::tuple(p.line_segment, first_meeting[p.contour], p.segment) <
           std::tuple(q.line_segment, first_meeting[q.contour], q.segment);
  });
}

}  // namespace

ContourMap::ContourMap(std::vector<PointList> contours) {
  for (std::uint32_t c = 0; c < contours.size(); ++c) {
    const PointList& line = contours[c];
    for (std::size_t i = 1; i < line.size(); ++i) segments_.push_back({line[i - 1], line[i], c});
  }
  index_ = SpatialIndex::Of(segments_, [](const Segment& s) { return Box::Around(s.a, s.b); });
}

Profile ContourMap::Sample(std::span<const PointCoords> line) const {
  const std::vector<LineSegment> pieces = LineSegments(line);
  if (pieces.empty()) return {};
  std::vector<Crossing> crossings;
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    const LineSegment& piece = pieces[j];
    for (const std::uint32_t i : index_.AlongSegment(piece.start, piece.end)) {
      const Segment& s = segments_[i];
      const auto at = SegmentIntersect(piece.start, piece.end, s.a, s.b);
      if (!at) continue;
      const double d = PlanDistance(*at, piece.start) + piece.d_start;
      crossings.push_back({j, s.contour, i, {at->x, at->y, at->z, d}});
    }
  }
  if (crossings.empty()) return {};
  SortAsFenceMeetsThem(crossings);
  Profile profile;
  for (const Crossing& c : crossings) InsertInOrder(profile, c.sample);
  const PointCoords& first = line.front();
  const PointCoords& last = pieces.back().end;
  profile.insert(profile.begin(), {first.x, first.y, profile.front().z, pieces.front().d_start});
  profile.push_back({last.x, last.y, profile.back().z, pieces.back().d_end});
  FillMissingElevations(profile);
  return profile;
}

}  // namespace geoplanix
