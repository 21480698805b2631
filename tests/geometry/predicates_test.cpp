#include "geometry/predicates.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace geoplanix {
namespace {

using Wide = __int128;

int Sign(Wide value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

/// Points of a lattice whose coordinates are exact doubles, so that integer arithmetic on their
/// numbers gives the true answer.
struct Lattice {
  double origin;
  double step;
  std::int64_t span;    ///< Of the centres of the circles drawn on it.
  std::int64_t radius;  ///< The largest unit of those circles.
};

struct Node {
  std::int64_t x, y;
};

TEST(Predicates, AgreeWithIntegerArithmeticOnCirclesAndLines) {
  // Near the origin plain sums come through unrounded; far out, with fine steps, they do not.
  for (const Lattice& lattice :
       {Lattice{38500000, 1.0 / 1024, 256, 32}, Lattice{1e6, 1.0 / 4294967296.0, 131072, 8192},
        Lattice{0, 1, 1 << 30, 1 << 12}}) {
    SCOPED_TRACE(lattice.origin);
    std::mt19937_64 random(7);
    const auto below = [&](std::int64_t n) {
      return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random);
    };
    const auto at = [&](const Node& n) {
      return PointCoords{lattice.origin + static_cast<double>(n.x) * lattice.step,
                         lattice.origin + static_cast<double>(n.y) * lattice.step};
    };
    int zeros = 0;
    for (int trial = 0; trial < 20000; ++trial) {
      // Twelve points on a circle of radius 5k, and one on it, near it or anywhere.
      const Node centre{below(lattice.span), below(lattice.span)};
      const std::int64_t k = 1 + below(lattice.radius);
      std::array<Node, 12> on;
      const std::int64_t offsets[12][2] = {{3, 4},  {-3, 4},  {3, -4}, {-3, -4}, {4, 3}, {-4, 3},
                                           {4, -3}, {-4, -3}, {5, 0},  {-5, 0},  {0, 5}, {0, -5}};
      for (int n = 0; n < 12; ++n)
        on[n] = {centre.x + k * offsets[n][0], centre.y + k * offsets[n][1]};
      const Node a = on[below(12)], b = on[below(12)], c = on[below(12)];
      Node d = on[below(12)];
      switch (below(3)) {
        case 0: d.x += below(3) - 1; break;
        case 1: d = {centre.x + below(12 * k) - 6 * k, centre.y + below(12 * k) - 6 * k}; break;
      }
      const auto cross = [](const Node& p, const Node& q, const Node& r) {
        return Wide(q.x - p.x) * (r.y - p.y) - Wide(q.y - p.y) * (r.x - p.x);
      };
      const Wide turn = cross(a, b, c);
      const auto lift = [&](const Node& p) {
        return Wide(p.x - d.x) * (p.x - d.x) + Wide(p.y - d.y) * (p.y - d.y);
      };
      const auto cross_about_d = [&](const Node& p, const Node& q) {
        return Wide(p.x - d.x) * (q.y - d.y) - Wide(p.y - d.y) * (q.x - d.x);
      };
      const Wide circle = lift(a) * cross_about_d(b, c) + lift(b) * cross_about_d(c, a) +
                          lift(c) * cross_about_d(a, b);
      ASSERT_EQ(InCircle(at(a), at(b), at(c), at(d)), Sign(circle)) << trial;
      ASSERT_EQ(Orientation(at(a), at(b), at(c)), Sign(turn)) << trial;
      // A point on the line through a and b, and one lattice step off it.
      const std::int64_t t = below(7) - 3;
      const Node along{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      const Node off{along.x, along.y + 1};
      ASSERT_EQ(Orientation(at(a), at(b), at(along)), 0) << trial;
      ASSERT_EQ(Orientation(at(a), at(b), at(off)), Sign(cross(a, b, off))) << trial;
      zeros += circle == 0;
    }
    EXPECT_GT(zeros, 2000);  // the degenerate cases that the plain formulas cannot settle
  }
}

}  // namespace
}  // namespace geoplanix
