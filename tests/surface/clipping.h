// Cut and fill found the plain way, by clipping polygons: a yardstick for the overlay.
#pragma once

#include <functional>

#include "geometry/coords.h"

namespace geoplanix::test {

struct CutAndFill {
  double cut = 0;
  double fill = 0;
};

/// The planes of the triangles, as seen from `origin`, which comes off every coordinate first.
inline double PlaneAt(const TriangleCoords& t, const PointCoords& origin, double x, double y) {
  const double ax = t[0].x - origin.x, ay = t[0].y - origin.y;
  const double bx = t[1].x - origin.x - ax, by = t[1].y - origin.y - ay;
  const double cx = t[2].x - origin.x - ax, cy = t[2].y - origin.y - ay;
  const double px = x - ax, py = y - ay;
  const double det = bx * cy - by * cx;
  const double u = (px * cy - py * cx) / det;
  const double v = (bx * py - by * px) / det;
  return t[0].z + u * (t[1].z - t[0].z) + v * (t[2].z - t[0].z);
}

using Ring = std::vector<std::array<double, 2>>;

/// The part of a convex ring where `f`, which is linear, is not negative.
inline Ring Clip(const Ring& ring, const std::function<double(double, double)>& f) {
  Ring kept;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& a = ring[i];
    const auto& b = ring[(i + 1) % ring.size()];
    const double fa = f(a[0], a[1]);
    const double fb = f(b[0], b[1]);
    if (fa >= 0) kept.push_back(a);
    if ((fa > 0 && fb < 0) || (fa < 0 && fb > 0)) {
      const double t = fa / (fa - fb);
      kept.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
  }
  return kept;
}

/// The integral of `depth` over the ring, which it keeps to one side of 0.
inline double Integral(const Ring& ring, const std::function<double(double, double)>& depth) {
  double sum = 0;
  for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
    const auto &a = ring[0], &b = ring[i], &c = ring[i + 1];
    const double area = std::abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
    sum += area * (depth(a[0], a[1]) + depth(b[0], b[1]) + depth(c[0], c[1])) / 3;
  }
  return sum;
}

/// Where `first` lies above `second` (cut) and below it (fill), over their common plan.
inline CutAndFill ClippedVolumes(const TriangleCoords& first, const TriangleCoords& second) {
  const PointCoords origin = first[0];
  Ring ring;
  for (const PointCoords& p : first) ring.push_back({p.x - origin.x, p.y - origin.y});
  const double turn = PlanCross(second[0], second[1], second[2]) > 0 ? 1 : -1;
  for (std::size_t k = 0; k < 3 && !ring.empty(); ++k) {
    const PointCoords a{second[k].x - origin.x, second[k].y - origin.y};
    const PointCoords b{second[(k + 1) % 3].x - origin.x, second[(k + 1) % 3].y - origin.y};
    ring = Clip(ring, [&](double x, double y) {
      return turn * ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x));
    });
  }
  if (ring.size() < 3) return {};
  const auto depth = [&](double x, double y) {
    return PlaneAt(first, origin, x, y) - PlaneAt(second, origin, x, y);
  };
  const auto negated = [&](double x, double y) { return -depth(x, y); };
  return {Integral(Clip(ring, depth), depth), Integral(Clip(ring, negated), negated)};
}

}  // namespace geoplanix::test
