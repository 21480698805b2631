/*
 * Computes ground elevations from scattered survey points and strings them into a profile along a
 * line. The spatial index narrows the points to a box, an exact test keeps those inside the turned
 * square, and the nearest of these are averaged. An elevation of 0 stands for "none" throughout,
 * and the sampler replaces it by the elevation before it. The window parameter q comes from the
 * density of the points and sets the size of the square.
 */
#include "sections/point_sampling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/plane.h"
#include "geometry/predicates.h"

namespace geoplanix {
namespace {

constexpr std::size_t kNearestPoints = 6;
// About half the square root of 2, so the side of the square is about |q|: for q = 10 the corners
// lie 7.07 from the centre and the sides measure about 10.
constexpr double kCornerFactor = 0.707;

// The corners follow each other in one turning sense, which IsInside needs to test all four edges
// for the same sign.
std::array<PointCoords, 4> WindowCorners(double x, double y, double direction, double q) {
  const double reach = kCornerFactor * std::pow(q * q, 0.5);
  std::array<PointCoords, 4> corners;
  const double turns[] = {45, 135, 225, -45};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto [dx, dy] = PolarOffset(reach, direction + turns[i]);
    corners[i] = {x + dx, y + dy};
  }
  return corners;
}

// A point on an edge has orientation 0 and counts as outside.
bool IsInside(const PointCoords& p, const std::array<PointCoords, 4>& corners) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (Orientation(corners[i], corners[(i + 1) % corners.size()], p) <= 0) return false;
  }
  return true;
}

/// Up to six of `candidates`, nearest first; of equally near ones the earliest.
std::vector<std::uint32_t> Nearest(std::vector<std::uint32_t> candidates, const PointList& points,
                                   const PointCoords& p) {
  // Index order is drawing order. The stable sort below keeps it among equal distances, whatever
  // order the index reported.
  std::ranges::sort(candidates);
  std::ranges::stable_sort(candidates, {},
                           [&](std::uint32_t i) { return PlanDistance(points[i], p); });
  if (candidates.size() > kNearestPoints) candidates.resize(kNearestPoints);
  return candidates;
}

}  // namespace

SurveyPointField::SurveyPointField(PointList points)
    : points_(std::move(points)), index_(SpatialIndex::Of(points_)) {}

double SurveyPointField::ElevationAt(double x, double y, double direction, double q) const {
  const auto corners = WindowCorners(x, y, direction, q);
  std::vector<std::uint32_t> inside;
  // The box around a turned square is larger than the square, so its hits are only candidates.
  index_.ForEachMeeting(Box::Around(corners), [&](std::uint32_t i) {
    if (IsInside(points_[i], corners)) inside.push_back(i);
  });
  const PointCoords at{x, y};
  double sum_w = 0;
  double sum_wz = 0;
  for (const std::uint32_t i : Nearest(std::move(inside), points_, at)) {
    const double d = PlanDistance(points_[i], at);
    // Avoids a division by zero; being nearest, such a point comes first in the list.
    if (d == 0) return points_[i].z;
    // Elevations 10 at distance 1 and 20 at distance 2 weigh 1 and 0.25, which gives 15 / 1.25 =
    // 12.
    const double w = 1 / (d * d);
    sum_wz += points_[i].z * w;
    sum_w += w;
  }
  return sum_w == 0 ? 0 : sum_wz / sum_w;
}

Profile SampleLineFromPoints(std::span<const PointCoords> line, double spacing, double q,
                             const SurveyPointField& field) {
  const PointCoords& start = line.front();
  const double z0 = field.ElevationAt(start.x, start.y, 0, q);
  // Beyond this check the last sample always has an elevation, so the fallback in `add` has one to
  // take.
  if (z0 == 0) return {};
  Profile profile{{start.x, start.y, z0, 0}};
  const auto add = [&](const PointCoords& p, double direction, double d) {
    const double z = field.ElevationAt(p.x, p.y, direction, q);
    profile.push_back({p.x, p.y, z != 0 ? z : profile.back().z, d});
  };
  for (const LineSegment& piece : LineSegments(line)) {
    const double direction =
        DistanceAndDirection(piece.end.x - piece.start.x, piece.end.y - piece.start.y).direction;
    // Stops short of the end vertex, which is added once after the loop. A piece of length 10 with
    // spacing 4 gives samples at 4, 8 and 10.
    for (double t = piece.d_start + spacing; t < piece.d_end; t += spacing) {
      const auto [dx, dy] = PolarOffset(t - piece.d_start, direction);
      add({piece.start.x + dx, piece.start.y + dy}, direction, t);
    }
    add(piece.end, direction, piece.d_end);
  }
  return profile;
}

double SampleCount(std::span<const PointCoords> line, double spacing) {
  double count = 1;
  for (const LineSegment& piece : LineSegments(line)) {
    // Length 10 with spacing 4 counts 3, as sampled. Length 8 also counts 3 though only 4 and 8
    // are sampled, so the result is an upper bound.
    count += std::floor((piece.d_end - piece.d_start) / spacing) + 1;
  }
  return count;
}

Box SurveyExtent(std::span<const PointCoords> points) {
  Box extent{9999999999, 999999999, 0, 0};
  for (const PointCoords& p : points) {
    if (p.x < extent.min_x) extent.min_x = p.x;
    if (p.y < extent.min_y) extent.min_y = p.y;
    if (p.x > extent.max_x) extent.max_x = p.x;
    if (p.y > extent.max_y) extent.max_y = p.y;
  }
  return extent;
}

double WindowParameter(std::span<const PointCoords> points) {
  const Box extent = SurveyExtent(points);
  // Divides by the number of points; DuanMianByPoint turns away an empty list first.
  return extent.Width() * extent.Height() / static_cast<double>(points.size());
}

}  // namespace geoplanix
