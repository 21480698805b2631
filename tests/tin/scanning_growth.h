// The growth as a plain scan of every point for every edge: slow, and the measure of the engine
// wherever neither ties nor near points arise.
#pragma once

#include <cmath>
#include <map>
#include <span>
#include <vector>

#include "geometry/plane.h"
#include "tin/dian_triangle.h"

namespace geoplanix::test {

// Gives index triples in the order they are grown: yi and er are the side a triangle was grown
// from, san the corner found for it. Needs at least one point, since p[0] is the seed.
inline std::vector<DianTriangle> ScanningGrowth(std::span<const PointCoords> p) {
  const int n = static_cast<int>(p.size());
  std::map<std::pair<int, int>, int> uses;
  // An edge between equal indices counts as two uses at once, so nothing is ever grown across the
  // side 2-2 of a degenerate {0, 2, 2}.
  const auto add = [&](int a, int b) { ++uses[std::minmax(a, b)] += a == b; };
  const auto count = [&](int a, int b) { return uses[std::minmax(a, b)]; };
  const auto third = [&](int i, int j, int k) {
    const double sk = (p[k].x - p[i].x) * (p[j].y - p[i].y) - (p[k].y - p[i].y) * (p[j].x - p[i].x);
    const double l = (p[j].x - p[i].x) * (p[j].x - p[i].x) + (p[j].y - p[i].y) * (p[j].y - p[i].y);
    double best = 99999;
    int result = -1;
    for (int m = 0; m < n; ++m) {
      const double sm =
          (p[j].y - p[i].y) * (p[m].x - p[i].x) - (p[m].y - p[i].y) * (p[j].x - p[i].x);
      // A candidate must lie strictly across the edge from k. When k is on the line of the edge,
      // sk is 0 and no point qualifies.
      if (!(sk * sm < 0)) continue;
      const double a =
          (p[m].x - p[i].x) * (p[m].x - p[i].x) + (p[m].y - p[i].y) * (p[m].y - p[i].y);
      const double b =
          (p[m].x - p[j].x) * (p[m].x - p[j].x) + (p[m].y - p[j].y) * (p[m].y - p[j].y);
      // The cosine of the angle at m, so the smallest value marks the widest angle: a = b = 1 and
      // l = 2 give 0, a right angle. A zero product gives 180, which loses to every cosine.
      const double c = a * b == 0 ? 180 : (a + b - l) / (2 * std::sqrt(a * b));
      if (std::abs(std::abs(c) - 1) <= 1e-6) continue;
      // The strict comparison leaves a tie with the lowest index.
      if (c < best) best = c, result = m;
    }
    return result;
  };
  int e = 0;
  double nearest = 999999999;
  for (int j = 1; j < n; ++j) {
    const double d = PlanDistance(p[0], p[j]);
    // Copies of the first point are passed over. If all points coincide, e stays 0 and the only
    // triangle is {0, 0, 0}.
    if (d != 0 && d < nearest) nearest = d, e = j;
  }
  int t = e;
  double widest = 0;
  for (int j = 1; j < n; ++j) {
    const double angle = AngleAtVertex(p[0], p[e], p[j]);
    if (angle > widest) widest = angle, t = j;
  }
  std::vector<DianTriangle> list{{0, e, t}};
  add(0, e);
  add(0, t);
  add(e, t);
  if (const int m = third(0, e, t); m != -1) {
    list.push_back({0, e, m});
    add(0, m);
    add(e, m);
  }
  for (std::size_t q = 0; q < list.size(); ++q) {
    // A copy, because push_back may move the list. The side yi-er needs no look: the triangle was
    // grown across it, or, for the first one, it was tried above.
    const DianTriangle c = list[q];
    if (count(c.er, c.san) < 2) {
      if (const int m = third(c.er, c.san, c.yi); m != -1) {
        list.push_back({c.er, c.san, m});
        add(c.er, m);
        add(c.san, m);
      }
    }
    if (count(c.san, c.yi) < 2) {
      if (const int m = third(c.san, c.yi, c.er); m != -1) {
        list.push_back({c.san, c.yi, m});
        add(c.san, m);
        add(c.yi, m);
      }
    }
  }
  return list;
}

}  // namespace geoplanix::test
