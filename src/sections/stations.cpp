/*
 * Cuts a centreline into chords, sets stations along them and lays section lines at right angles
 * through the stations. StationWalk names each station's chord by its index in the list from
 * CentrelineSegments; StationOnCentreline turns chord and chainage into a point and direction,
 * from which SectionLineAt and BoundaryWidths work to the left and right.
 */
#include "sections/stations.h"

#include <algorithm>
#include <cmath>

#include "geometry/intersections.h"
#include "geometry/plane.h"
#include "geometry/tolerances.h"
#include "text/error.h"

namespace geoplanix {
namespace {

/// So that the last station lies on the centreline's last chord.
constexpr double kBeforeEnd = 0.0000001;

PointCoords Moved(const PointCoords& p, double distance, double direction) {
  const auto [dx, dy] = PolarOffset(distance, direction);
  return {p.x + dx, p.y + dy};
}

}  // namespace

std::vector<CentrelineSegment> CentrelineSegments(std::span<const PointCoords> vertices,
                                                  double start) {
  std::vector<CentrelineSegment> segments;
  for (const LineSegment& line : LineSegments(vertices, start)) {
    const double dx = line.end.x - line.start.x;
    const double dy = line.end.y - line.start.y;
    segments.push_back({line, DistanceAndDirection(dx, dy).direction});
  }
  return segments;
}

std::vector<Station> StationWalk(std::span<const CentrelineSegment> segments, double start,
                                 double interval, double end) {
  std::vector<Station> stations;
  double c = start;
  bool end_taken = false;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // The test includes the end, so a station on a vertex stays with this chord, and c is already
    // past it when the next chord's turn comes.
    while (c <= segments[i].line.d_end) {
      stations.push_back({c, i});
      const double next = c + interval;
      // Near a large chainage a tiny interval is lost in rounding, and the loop would never end.
      if (next == c) throw Error("桩号间距相对于里程太小，里程不能前进，请加大桩号间距。");
      c = next;
      if (c > end && !end_taken) {
        // From 0 to 100 by 30, this follows 90 with 99.9999999. The flag lets it happen once, or c
        // would keep coming back here.
        c = end - kBeforeEnd;
        end_taken = true;
      }
    }
  }
  return stations;
}

double StationCount(double start, double interval, double end) {
  // For 0 to 100 by 30, floor(100 / 30) + 2 = 5: the stations 0, 30, 60 and 90 and the one just
  // before 100.
  return std::floor((end - start) / interval) + 2;
}

StationPoint StationOnCentreline(const CentrelineSegment& segment, double chainage) {
  return {Moved(segment.line.start, chainage - segment.line.d_start, segment.direction),
          segment.direction};
}

SectionLine SectionLineAt(const StationPoint& station, double left_width, double right_width) {
  const PointCoords& s = station.at;
  return {Moved(s, left_width, station.direction + 90), PointCoords{s.x, s.y},
          Moved(s, right_width, station.direction - 90)};
}

Widths BoundaryWidths(const StationPoint& station, std::span<const PointCoords> boundary,
                      double reach) {
  const PointCoords& s = station.at;
  const PointCoords left_end = Moved(s, reach, station.direction + 90);
  const PointCoords right_end = Moved(s, reach, station.direction - 90);
  const Components normal = PolarOffset(1, station.direction + 90);
  std::optional<double> left;
  std::optional<double> right;
  const auto edge = [&](const PointCoords& a, const PointCoords& b) {
    const auto at = SegmentIntersect(left_end, right_end, a, b);
    if (!at) return;
    const double distance = PlanDistance(s, *at);
    // Positive on the left. For direction 0 the normal is (0, 1), so a crossing 3 above the
    // station gives 3.
    const double side = (at->x - s.x) * normal.first + (at->y - s.y) * normal.second;
    // A crossing at the station itself leaves the width 0 on both sides.
    if (side > tolerance::kSamePoint) left = std::min(left.value_or(distance), distance);
    if (side < -tolerance::kSamePoint) right = std::min(right.value_or(distance), distance);
  };
  for (std::size_t k = 1; k < boundary.size(); ++k) edge(boundary[k - 1], boundary[k]);
  // Closes the outline. With two vertices it tests the same edge again, which changes no minimum.
  if (boundary.size() > 1) edge(boundary.front(), boundary.back());
  return {left.value_or(0), right.value_or(0)};
}

}  // namespace geoplanix
