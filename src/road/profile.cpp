/*
 * Turns the profile's vertices into a chain of grade lines and parabolas, then reads elevations
 * off that chain. BuildProfile walks from start to end, and each curve's end becomes the start of
 * the next grade line. ProfileElevation first looks for the curve whose stretch holds the chainage
 * and falls back to the last grade line.
 */
#include "road/profile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "text/error.h"

namespace geoplanix {
namespace {

// Two points at one chainage give an infinity or a NaN, which BuildProfile tests for.
double Grade(const VerticalPoint& from, const VerticalPoint& to) {
  return (to.elevation - from.elevation) / (to.chainage - from.chainage);
}

// Each half of the parabola is measured from its own tangent point, and the two meet at the
// vertex. With radius 1000 and grades +0.02 and -0.02, the curve is 40 long; at the vertex x is
// 20, so both formulas give 400 / 2000 = 0.2 below it.
double OnCurve(const VerticalCurve& c, double k) {
  if (k <= c.bvc) return c.grade_start_elevation + (k - c.grade_start) * c.grade_in;
  if (k <= c.vertex) {
    const double x = k - c.bvc;
    return c.bvc_elevation + x * c.grade_in + c.sign * x * x / (2 * c.radius);
  }
  const double x = c.evc - k;
  return c.vertex_elevation + (k - c.vertex) * c.grade_out + c.sign * x * x / (2 * c.radius);
}

const VerticalCurve* FindCurve(const Profile& profile, double k) {
  const auto holds = [k](const VerticalCurve& c) { return c.grade_start <= k && k <= c.evc; };
  const std::vector<VerticalCurve>& curves = profile.curves;
  // The binary search needs curve ends in ascending order. Where curves overlap so far that an end
  // falls back, the scan takes the first curve in vertex order that holds k.
  if (profile.evc_ascending) {
    const auto found = std::ranges::lower_bound(curves, k, {}, &VerticalCurve::evc);
    return found != curves.end() && holds(*found) ? &*found : nullptr;
  }
  const auto found = std::ranges::find_if(curves, holds);
  return found != curves.end() ? &*found : nullptr;
}

}  // namespace

Profile BuildProfile(const std::vector<VerticalPoint>& vertices) {
  Profile profile{.start = vertices.front().chainage, .end = vertices.back().chainage};
  VerticalPoint from = vertices.front();
  for (std::size_t k = 1; k + 1 < vertices.size(); ++k) {
    const VerticalPoint& vertex = vertices[k];
    VerticalCurve c{.number = k + 1,
                    .grade_start = from.chainage,
                    .grade_start_elevation = from.elevation,
                    .vertex = vertex.chainage,
                    .vertex_elevation = vertex.elevation,
                    .radius = vertex.radius,
                    .grade_in = Grade(from, vertex),
                    .grade_out = Grade(vertex, vertices[k + 1])};
    if (!std::isfinite(c.grade_in) || !std::isfinite(c.grade_out)) {
      // k counts from 0 and vertex numbers from 1. With chainages 0, 100, 100 the grade out of k =
      // 1 fails, so vertex 3 is named.
      profile.broken_at = std::isfinite(c.grade_in) ? k + 2 : k + 1;
      return profile;
    }
    c.sign = c.grade_in > c.grade_out ? -1 : 1;
    const double length = c.radius * std::abs(c.grade_in - c.grade_out);
    c.bvc = c.vertex - length / 2;
    c.bvc_elevation = c.grade_start_elevation + (c.bvc - c.grade_start) * c.grade_in;
    c.evc = c.vertex + length / 2;
    c.evc_elevation = c.vertex_elevation + (length / 2) * c.grade_out;
    profile.evc_ascending = profile.evc_ascending && c.evc >= c.grade_start;
    profile.curves.push_back(c);
    // The next grade line starts at this curve's end, not at its vertex, so neighbouring stretches
    // share that chainage.
    from = {c.evc, c.evc_elevation};
  }
  profile.last_grade_start = from.chainage;
  profile.last_grade_start_elevation = from.elevation;
  if (profile.curves.empty()) {
    // One straight grade from start to end.
    profile.last_grade = Grade(vertices.front(), vertices.back());
    if (!std::isfinite(profile.last_grade)) profile.broken_at = 2;
  } else {
    profile.last_grade = profile.curves.back().grade_out;
  }
  return profile;
}

std::optional<double> ProfileElevation(const Profile& profile, double k) {
  if (const VerticalCurve* curve = FindCurve(profile, k)) return OnCurve(*curve, k);
  if (k < profile.start || k > profile.end) return std::nullopt;
  // Tested only after the curve search, so chainages on curves built before the break still get an
  // elevation.
  if (profile.broken_at) {
    throw Error("竖交点" + std::to_string(*profile.broken_at) +
                "处坡段长度为零，坡度无法计算，请检查公路数据");
  }
  if (k < profile.last_grade_start) return std::nullopt;
  return profile.last_grade_start_elevation + (k - profile.last_grade_start) * profile.last_grade;
}

}  // namespace geoplanix
