// The terrain model builder, on points of a grid, so that what must hold can be checked exactly:
// every distinct point is a vertex, no triangle is flat, and no two overlap. Besides points
// anywhere on the grid: points on it nearest to a line, as survey points along a straight line
// to millimetres, and points on one circle; each as the rules grow them, and as the builder
// gives them when it falls back on the Delaunay triangles.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "fuzz/check.h"
#include "tin/triangulation.h"

namespace geoplanix::fuzz {
namespace {

/// A grid point in whole steps.
struct Step {
  std::int64_t i = 0;
  std::int64_t j = 0;
  friend auto operator<=>(const Step&, const Step&) = default;
};

std::int64_t Cross(const Step& a, const Step& b, const Step& c) {
  return (b.i - a.i) * (c.j - a.j) - (b.j - a.j) * (c.i - a.i);
}

/// Where the grid lies and how fine it is: near the origin, at survey coordinates, with steps of
/// ten kilometres, and with steps under a millimetre. All stay exact in a double.
struct Grid {
  double x = 0;
  double y = 0;
  double step = 1;
  bool wide = true;  ///< 256 by 256 steps, two bytes a point; else 16 by 16, one byte.
};
constexpr Grid kGrids[] = {
    {0, 0, 1, false},
    {38500000, 3400000, 1, true},
    {0, 0, 1e7, true},
    {38500000, 3400000, 1.0 / 1024, true},
};

/// True when some side of `t`, or of `u`, has the other triangle wholly on its outer side or on
/// the side itself, so that the two share at most a boundary. Both are counter-clockwise.
bool Apart(const std::array<Step, 3>& t, const std::array<Step, 3>& u) {
  const auto separates = [](const std::array<Step, 3>& p, const std::array<Step, 3>& q) {
    for (std::size_t k = 0; k < 3; ++k) {
      const Step& a = p[k];
      const Step& b = p[(k + 1) % 3];
      if (std::ranges::all_of(q, [&](const Step& v) { return Cross(a, b, v) <= 0; })) return true;
    }
    return false;
  };
  return separates(t, u) || separates(u, t);
}

/// The grid's points on a circle about its origin: 180 of them, since 5525 is 5 * 5 * 13 * 17.
std::vector<Step> OnACircle() {
  constexpr std::int64_t kRadius = 5525;
  std::vector<Step> on;
  for (std::int64_t i = -kRadius; i <= kRadius; ++i) {
    for (std::int64_t j = -kRadius; j <= kRadius; ++j) {
      if (i * i + j * j == kRadius * kRadius) on.push_back({i, j});
    }
  }
  return on;
}

/// What the bytes after the first stand for.
enum class Shape { kAnywhere, kNearALine, kOnACircle };

/// The points that `data` stands for.
std::vector<Step> Steps(Shape shape, bool wide, const std::uint8_t* data, std::size_t size) {
  std::vector<Step> steps;
  if (shape == Shape::kAnywhere) {
    for (std::size_t k = 0; k + (wide ? 1 : 0) < size; k += wide ? 2 : 1) {
      steps.push_back(wide ? Step{data[k], data[k + 1]} : Step{data[k] & 15, data[k] >> 4});
    }
  } else if (shape == Shape::kNearALine && size >= 2) {
    // Steps along the line of slope rise / run, each rounded down onto the grid.
    const std::int64_t rise = data[0];
    const std::int64_t run = data[1] + 1;
    for (std::size_t k = 2; k + 1 < size; k += 2) {
      const std::int64_t along = data[k] | data[k + 1] << 8;
      steps.push_back({along, along * rise / run});
    }
  } else if (shape == Shape::kOnACircle) {
    static const std::vector<Step> circle = OnACircle();
    for (std::size_t k = 0; k < size; ++k) steps.push_back(circle[data[k] % circle.size()]);
  }
  return steps;
}

/// Pairs of triangles are compared only in networks as small as this.
constexpr std::size_t kMostComparedTriangles = 300;

void Check(const std::vector<Step>& steps, const std::vector<DianTriangle>& triangles) {
  // Says what does not hold, with the points and triangles in grid steps.
  const auto fault = [&](const char* what) {
    std::fprintf(stderr, "triangulation: %s\npoints:", what);
    for (const Step& s : steps)
      std::fprintf(stderr, " (%lld %lld)", (long long)s.i, (long long)s.j);
    std::fprintf(stderr, "\ntriangles:");
    for (const DianTriangle& t : triangles) std::fprintf(stderr, " (%d %d %d)", t.yi, t.er, t.san);
    std::fprintf(stderr, "\n");
    std::abort();
  };
  const auto n = static_cast<std::int32_t>(steps.size());
  std::map<Step, std::int32_t> first;  // the lowest number at each place
  for (std::int32_t k = n; k-- > 0;) first[steps[k]] = k;
  const bool on_one_line = std::ranges::all_of(steps, [&](const Step& p) {
    return std::ranges::all_of(steps, [&](const Step& q) { return Cross(steps[0], p, q) == 0; });
  });
  for (const DianTriangle& t : triangles) {
    for (const std::int32_t v : {t.yi, t.er, t.san}) {
      if (v < 0 || v >= n) fault("a vertex number out of range");
    }
  }
  if (on_one_line) {
    if (triangles.size() != 1 || triangles[0].yi != 0 || triangles[0].er != triangles[0].san) {
      fault("points on one line give other than the one triangle (0, e, e)");
    }
    return;
  }
  std::map<std::pair<std::int32_t, std::int32_t>, int> edges;
  std::vector<bool> used(n);
  std::vector<std::array<Step, 3>> corners;
  for (const DianTriangle& t : triangles) {
    std::array<Step, 3> c = {steps[t.yi], steps[t.er], steps[t.san]};
    const std::int64_t cross = Cross(c[0], c[1], c[2]);
    if (cross == 0) fault("a flat triangle");
    if (cross < 0) std::swap(c[1], c[2]);
    corners.push_back(c);
    for (const auto& [a, b] :
         {std::pair(t.yi, t.er), std::pair(t.er, t.san), std::pair(t.san, t.yi)}) {
      if (++edges[std::minmax(a, b)] > 2) fault("an edge of three triangles");
    }
    for (const std::int32_t v : {t.yi, t.er, t.san}) {
      if (first[steps[v]] != v) fault("a repeated point is a vertex");
      used[v] = true;
    }
  }
  for (const auto& [step, number] : first) {
    if (!used[number]) fault("a point is left out");
  }
  if (corners.size() > kMostComparedTriangles) return;
  for (std::size_t a = 0; a < corners.size(); ++a) {
    for (std::size_t b = a + 1; b < corners.size(); ++b) {
      if (!Apart(corners[a], corners[b])) fault("two triangles overlap");
    }
  }
}

}  // namespace
}  // namespace geoplanix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace geoplanix;
  using fuzz::Step;
  if (size < 1) return 0;
  // The first byte: the grid, the shape, and whether the builder falls back at once.
  const fuzz::Grid& grid = fuzz::kGrids[data[0] % std::size(fuzz::kGrids)];
  const auto shape = static_cast<fuzz::Shape>(data[0] / 4 % 4 % 3);
  const bool at_once = (data[0] & 16) != 0;
  const std::vector<Step> steps = fuzz::Steps(shape, grid.wide, data + 1, size - 1);
  std::vector<PointCoords> points;
  points.reserve(steps.size());
  for (const Step& step : steps) {
    points.push_back({grid.x + grid.step * static_cast<double>(step.i),
                      grid.y + grid.step * static_cast<double>(step.j),
                      static_cast<double>(points.size() + 1)});
  }
  if (points.size() < 3) return 0;
  const std::int64_t allowance =
      at_once ? std::numeric_limits<std::int64_t>::min() / 2 : kGrowthAllowance;
  fuzz::Check(steps, GrowTrianglesAtCost(points, allowance).triangles);
  return 0;
}
