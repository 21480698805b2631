/*
 * Finds where two segments meet in plan by solving for the place of the meeting along each line,
 * and builds the triangle crossings on that. The two segment functions differ in which places they
 * accept, in how they treat near-parallel lines and in the elevation they give. For a triangle,
 * the segment is met with each edge in turn and repeated points are dropped. The point and plane
 * functions accept triangles of either winding.
 */
#include "geometry/intersections.h"

#include <algorithm>
#include <cmath>

#include "geometry/tolerances.h"

namespace geoplanix {
namespace {

/// Where the lines of two segments meet: 0 is a segment's start and 1 its end.
struct LineMeeting {
  double cross;
  double on_first;
  double on_second;
};

// Solves a1 + t(a2 - a1) = b1 + u(b2 - b1) by Cramer's rule. For (0,0)-(4,0) and (1,-1)-(1,3),
// cross is -16 and both places are 0.25, the point (1,0). Only an exact zero is refused, which a
// segment of no length gives too.
std::optional<LineMeeting> MeetLines(const PointCoords& a1, const PointCoords& a2,
                                     const PointCoords& b1, const PointCoords& b2) {
  const double cross = (a2.x - a1.x) * (b1.y - b2.y) - (a2.y - a1.y) * (b1.x - b2.x);
  if (cross == 0) return std::nullopt;
  return LineMeeting{cross, ((b1.x - a1.x) * (b1.y - b2.y) - (b1.y - a1.y) * (b1.x - b2.x)) / cross,
                     PlanCross(a1, a2, b1) / cross};
}

bool IsOnLine(double cross) { return std::abs(cross) < tolerance::kPointOnLine; }

int Sign(double value) { return (value > 0) - (value < 0); }

void AddEdgeCrossing(const PointCoords& s1, const PointCoords& s2, const PointCoords& e1,
                     const PointCoords& e2, CrossingPointList& points) {
  if (std::abs(PlanCross(e1, e2, s1)) < tolerance::kAlongEdge &&
      std::abs(PlanCross(e1, e2, s2)) < tolerance::kAlongEdge) {
    return;
  }
  const auto crossing = SegmentIntersect(s1, s2, e1, e2);
  if (!crossing) return;
  // A segment through a vertex meets two edges there; counted twice, that touch would look like a
  // passage through the triangle.
  const bool known = std::ranges::any_of(points, [&](const PointCoords& p) {
    return std::abs(p.x - crossing->x) < tolerance::kSameCrossingX &&
           std::abs(p.y - crossing->y) < tolerance::kSameCrossingY;
  });
  if (!known) points.push_back(*crossing);
}

}  // namespace

std::optional<PointCoords> SegmentIntersect(const PointCoords& a1, const PointCoords& a2,
                                            const PointCoords& b1, const PointCoords& b2) {
  const auto within = [](double t) { return 0 <= t && t <= 1; };
  const auto meeting = MeetLines(a1, a2, b1, b2);
  if (!meeting || !within(meeting->on_first) || !within(meeting->on_second)) return std::nullopt;
  return Interpolate(b1, b2, meeting->on_second);
}

std::optional<PointCoords> SegmentIntersectStrict(const PointCoords& a1, const PointCoords& a2,
                                                  const PointCoords& b1, const PointCoords& b2) {
  const auto inside = [](double t) { return 0 < t && t < 1; };
  const auto meeting = MeetLines(a1, a2, b1, b2);
  if (!meeting || std::abs(meeting->cross) < tolerance::kParallel) return std::nullopt;
  if (!inside(meeting->on_first) || !inside(meeting->on_second)) return std::nullopt;
  const PointCoords crossing = Interpolate(b1, b2, meeting->on_second);
  return PointCoords{crossing.x, crossing.y};
}

CrossingPointList SegmentTriangleCrossings(const PointCoords& s1, const PointCoords& s2,
                                           const TriangleCoords& triangle) {
  const auto on_line = [&](const PointCoords& v) { return IsOnLine(PlanCross(s1, s2, v)); };
  if (std::ranges::count_if(triangle, on_line) >= 2) return {};
  const auto& [a, b, c] = triangle;
  CrossingPointList points;
  AddEdgeCrossing(s1, s2, a, b, points);
  AddEdgeCrossing(s1, s2, b, c, points);
  AddEdgeCrossing(s1, s2, a, c, points);
  return points;
}

bool PointInTriangle(const PointCoords& p, const TriangleCoords& triangle) {
  const auto& [a, b, c] = triangle;
  const double ab = PlanCross(a, b, p);
  const double bc = PlanCross(b, c, p);
  const double ca = PlanCross(c, a, p);
  // Being near an edge's line is not enough: on (0,0), (4,0), (0,4) the point (5,0) has ab = 0,
  // but bc = -4 and ca = 20 differ in sign, so it lies past the edge's end.
  const auto on_edge = [](double edge, double left, double right) {
    return IsOnLine(edge) && Sign(left) * Sign(right) >= 0;
  };
  return on_edge(bc, ab, ca) || on_edge(ca, ab, bc) || on_edge(ab, ca, bc) ||
         (Sign(ab) == Sign(bc) && Sign(ca) == Sign(bc));
}

double PlaneElevation(const PointCoords& p, const TriangleCoords& triangle) {
  const auto& [a, b, c] = triangle;
  const double nx = (b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z);
  const double ny = (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z);
  // Twice the signed area; the other winding flips nx, ny and nz together, so the quotient below
  // stays the same.
  const double nz = PlanCross(a, b, c);
  if (nz == 0) return 0;
  return a.z - (nx * (p.x - a.x) + ny * (p.y - a.y)) / nz;
}

}  // namespace geoplanix
