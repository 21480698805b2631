/*
 * Checks the road centre line that BuildAlignment lays out from intersection points and curve
 * elements, and that LocateStation evaluates at a chainage. Key points are compared with a worked
 * design table, and positions and normals with CurvatureWalk, an independent integration of the
 * curvature. Further tests compare a left curve with its mirror image, halving with walking in the
 * curve search, and the warnings for curves that do not fit. In these coordinates azimuth 0 points
 * along x and grows towards y.
 */
#include "road/alignment.h"

#include <gmock/gmock.h>

#include <cmath>

#include "geometry/plane.h"
#include "road/roads.h"
#include "support/ground.h"

namespace geoplanix {
namespace {

using test::ExampleRoadData;
using test::WindingRoadData;
using testing::ElementsAre;
using testing::HasSubstr;

/// The difference of two azimuths, in -180 to 180.
double AngleBetween(double a, double b) { return std::remainder(a - b, 360.0); }

double Distance(const SurveyPoint& a, const SurveyPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(Alignment, OneCurveGivesTheKeyPointsOfItsDesignTable) {
  const Alignment road = BuildAlignment(ExampleRoadData());
  ASSERT_EQ(road.curves.size(), 1);
  const Curve& curve = road.curves[0];
  // The lengths add up: ZH lies 284.815 - 100 = 184.815 along the first leg, each transition takes
  // 30, the arc 284.160, and the last leg 500 - 315.185 = 184.815, which ends the route at
  // 713.790.
  EXPECT_NEAR(curve.zh, 184.815, 0.0005);
  EXPECT_NEAR(curve.zh_point.x, 284.815, 0.0005);
  EXPECT_NEAR(curve.zh_point.y, 100, 0.0005);
  EXPECT_NEAR(curve.hz_point.x, 500, 0.0005);
  EXPECT_NEAR(curve.hz_point.y, 315.185, 0.0005);
  EXPECT_NEAR(curve.hy, 214.815, 0.0005);
  EXPECT_NEAR(curve.yh, 498.975, 0.0005);
  EXPECT_NEAR(curve.hz, 528.975, 0.0005);
  EXPECT_NEAR(road.end_chainage, 713.790, 0.0005);

  // The ends of the route, and the spiral's end where its chord puts it.
  const auto at = [&](double k) { return *LocateStation(road, k); };
  EXPECT_EQ(at(0).centre.x, 100);
  EXPECT_EQ(at(0).centre.y, 100);
  EXPECT_EQ(at(0).right_normal, 90);
  EXPECT_NEAR(Distance(at(road.end_chainage).centre, {500, 500}), 0, 1e-9);
  EXPECT_NEAR(Distance(at(curve.hy).centre, curve.hy_point), 0, 1e-9);
  EXPECT_NEAR(Distance(at(curve.hz).centre, curve.hz_point), 0, 1e-9);
  // Chainages outside the route give no station; nothing is extrapolated past either end.
  EXPECT_FALSE(LocateStation(road, -0.001));
  EXPECT_FALSE(LocateStation(road, road.end_chainage + 0.001));
}

TEST(Alignment, RouteOfTwoPointsIsOneStraightLine) {
  RoadData data = ExampleRoadData();
  // The leg is 300 by 400, so 500 long, and the route ends at 1000 + 500. Chainage 1250 is its
  // middle, (250, 300).
  data.points = {{{100, 100}}, {{400, 500}}};
  data.start_chainage = 1000;
  const Alignment road = BuildAlignment(data);
  EXPECT_EQ(road.end_chainage, 1500);
  const Station station = *LocateStation(road, 1250);
  EXPECT_NEAR(station.centre.x, 250, 1e-9);
  EXPECT_NEAR(station.centre.y, 300, 1e-9);
  EXPECT_NEAR(station.right_normal, std::atan2(4, 3) * 180 / kTablePi + 90, 1e-9);
}

/// Follows the centre line by integrating its curvature from the route start, in steps of `step`.
class CurvatureWalk {
 public:
  CurvatureWalk(const Alignment& road, double step) : road_(road), step_(step) {
    // The right normal is the heading turned by 90 degrees, so the heading is got back by taking
    // 90 off.
    heading_ = LocateStation(road, road.start_chainage)->right_normal - 90;
    at_ = road.start_point;
    k_ = road.start_chainage;
  }

  /// Walks on to `k`, which must not lie behind.
  void To(double k) {
    while (k_ < k) {
      // The last step is cut short so that the walk ends exactly on `k`. Position and heading are
      // kept between calls, so rising chainages cost one pass over the route.
      const double h = std::min(step_, k - k_);
      // Midpoint rule on the heading, Simpson's rule on the position.
      const double h0 = heading_;
      // Curvature is linear on a spiral and constant elsewhere, so the mean of its two ends gives
      // the exact turn over each half step, except in a step that spans a key point.
      const double h1 = h0 + ToDegrees(h / 2 * (Curvature(k_) + Curvature(k_ + h / 2)) / 2);
      const double h2 = h1 + ToDegrees(h / 2 * (Curvature(k_ + h / 2) + Curvature(k_ + h)) / 2);
      // Simpson's weights 1, 4, 1 over the headings at the start, middle and end of the step.
      const auto along = [&](auto f) {
        return h / 6 * (f(ToRadians(h0)) + 4 * f(ToRadians(h1)) + f(ToRadians(h2)));
      };
      at_.x += along([](double a) { return std::cos(a); });
      at_.y += along([](double a) { return std::sin(a); });
      heading_ = h2;
      k_ += h;
    }
  }

  const SurveyPoint& At() const { return at_; }
  double Heading() const { return heading_; }

 private:
  /// Positive to the right, in radians per unit of chainage.
  double Curvature(double k) const {
    // On the entry spiral the curvature grows from 0 at ZH to 1 / r at HY, reaching half of that
    // midway, and on the exit spiral it falls back to 0 at HZ. Where HY equals ZH and YH equals
    // HZ, the divisions by `ls` are not reached.
    for (const Curve& c : road_.curves) {
      const double r = c.elements.radius;
      const double ls = c.elements.transition_length;
      if (k <= c.zh || k >= c.hz) continue;
      if (k <= c.hy) return c.turn * (k - c.zh) / (r * ls);
      if (k <= c.yh) return c.turn / r;
      return c.turn * (c.hz - k) / (r * ls);
    }
    return 0;
  }

  // Held by reference, so the alignment must outlive the walk.
  const Alignment& road_;
  double step_;
  double heading_;
  SurveyPoint at_;
  double k_;
};

TEST(Alignment, CentreLineFollowsItsCurvatureThroughLeftAndRightCurves) {
  for (const PointCoords& origin : test::kOrigins) {
    // The origins are drawing points, while the road data takes survey coordinates, so x and y
    // change places.
    const Alignment road = BuildAlignment(WindingRoadData({origin.y, origin.x}));
    ASSERT_EQ(road.curves.size(), 3);
    EXPECT_EQ(road.curves[1].turn, -1);
    // One walk serves the whole loop below, which works because its chainages only rise.
    CurvatureWalk walk(road, 0.02);
    double worst_position = 0;
    double worst_heading = 0;
    for (double k = road.start_chainage; k <= road.end_chainage; k += 3.7) {
      walk.To(k);
      const Station station = *LocateStation(road, k);
      worst_position = std::max(worst_position, Distance(station.centre, walk.At()));
      worst_heading = std::max(worst_heading,
                               std::abs(AngleBetween(station.right_normal - 90, walk.Heading())));
    }
    // What the two-term series leave out, summed over three curves.
    EXPECT_LT(worst_position, 0.001) << origin.x;
    EXPECT_LT(worst_heading, 1e-6) << origin.x;
  }
}

TEST(Alignment, CentreLineAndItsNormalRunOnAcrossEveryKeyPoint) {
  for (const PointCoords& origin : test::kOrigins) {
    const Alignment road = BuildAlignment(WindingRoadData({origin.y, origin.x}));
    for (const Curve& curve : road.curves) {
      // The arc is laid off from HY and the exit spiral from HZ; the terms that the series
      // leave out meet at YH as a fraction of a millimetre.
      const std::pair<double, double> keys[] = {
          {curve.zh, 1e-5}, {curve.hy, 1e-5}, {curve.yh, 5e-4}, {curve.hz, 1e-5}};
      for (const auto& [key, jump] : keys) {
        // The two stations are 2e-6 apart along the line, so a limit of 1e-5 leaves room for that
        // distance and for rounding, but not for a real break.
        const Station before = *LocateStation(road, key - 1e-6);
        const Station after = *LocateStation(road, key + 1e-6);
        EXPECT_LT(Distance(before.centre, after.centre), jump) << curve.number << " at " << key;
        EXPECT_LT(std::abs(AngleBetween(before.right_normal, after.right_normal)), 1e-5)
            << curve.number << " at " << key;
      }
    }
  }
}

TEST(Alignment, LeftCurveMirrorsTheRightCurve) {
  RoadData right = ExampleRoadData();
  RoadData left = right;
  // The first leg runs along y = 100, so the mirror image of (500, 500) is (500, -300), and the
  // deflection changes its sign.
  left.points[2].position = {500, -300};
  left.points[1].curve.deflection = -90;
  const Alignment a = BuildAlignment(right);
  const Alignment b = BuildAlignment(left);
  for (double k = 0; k <= a.end_chainage; k += 11.3) {
    const Station r = *LocateStation(a, k);
    const Station l = *LocateStation(b, k);
    EXPECT_NEAR(r.centre.x, l.centre.x, 1e-6) << k;
    EXPECT_NEAR(r.centre.y - 100, 100 - l.centre.y, 1e-6) << k;
    // Mirroring negates azimuths and swaps the sides. At the start the right normal is 90 and the
    // mirrored left normal is 270; 90 and -270 are a full turn apart, which AngleBetween reduces
    // to 0.
    EXPECT_NEAR(AngleBetween(r.right_normal, -l.left_normal), 0, 1e-7) << k;
    EXPECT_EQ(r.section.left_edge_rise, l.section.right_edge_rise) << k;
    EXPECT_EQ(r.section.right_widening, l.section.left_widening) << k;
  }
}

TEST(Alignment, FindingTheCurveByHalvingAgreesWithWalkingTheRoute) {
  const Alignment halving = BuildAlignment(WindingRoadData());
  ASSERT_TRUE(halving.hz_ascending);
  Alignment walking = halving;
  // Clearing the flag on a copy makes LocateStation walk the curves in turn, with all other data
  // the same. The range runs 5 past both ends, so the two searches must also agree on where there
  // is no station.
  walking.hz_ascending = false;
  for (double k = halving.start_chainage - 5; k <= halving.end_chainage + 5; k += 0.77) {
    const std::optional<Station> a = LocateStation(halving, k);
    const std::optional<Station> b = LocateStation(walking, k);
    ASSERT_EQ(a.has_value(), b.has_value()) << k;
    if (!a) continue;
    EXPECT_EQ(a->centre.x, b->centre.x) << k;
    EXPECT_EQ(a->centre.y, b->centre.y) << k;
    EXPECT_EQ(a->right_normal, b->right_normal) << k;
  }
  // The steps above are unlikely to hit a key point exactly, and it is there that the two searches
  // could choose different curves.
  for (const Curve& curve : halving.curves) {
    for (const double key : {curve.zh, curve.hz}) {
      EXPECT_EQ(LocateStation(halving, key)->centre.x, LocateStation(walking, key)->centre.x);
    }
  }
}

TEST(Alignment, CurvesThatOverlapOrTurnTooFarAreNamed) {
  RoadData data = WindingRoadData();
  EXPECT_THAT(AlignmentWarnings(BuildAlignment(data)), testing::IsEmpty());
  data.points[2].curve.radius = 1200;            // Its tangents reach past the curves either side.
  data.points[3].curve.transition_length = 300;  // Turns 21 degrees in each transition.
  // Each transition turns 300 / (2 * 400) = 0.375 radians, about 21.5 degrees, so the two together
  // take about 43.
  data.points[3].curve.radius = 400;
  EXPECT_THAT(AlignmentWarnings(BuildAlignment(data)),
              ElementsAre(HasSubstr("JD3 曲线与前一曲线重叠"),
                          HasSubstr("JD4 曲线与前一曲线重叠，缓和曲线转角大于偏角")));
}

TEST(Alignment, CurveBeyondTheRouteEndsIsNamed) {
  RoadData data = ExampleRoadData();
  // A turn of 90 degrees needs tangents of at least the radius, so over 500, while both legs are
  // 400 long; the curve runs off both ends.
  data.points[1].curve.radius = 500;
  EXPECT_THAT(AlignmentWarnings(BuildAlignment(data)),
              ElementsAre("命令：JD2 曲线超出路线起点，曲线超出路线终点，其坐标不可靠。"));
}

TEST(Alignment, WideCurveHalvesTheInverseStep) {
  RoadData data = ExampleRoadData();
  EXPECT_EQ(LocateStation(BuildAlignment(data), 300)->inverse_step, 1);
  data.points[2].position = {300, 300};  // A turn of 135 degrees.
  data.points[1].curve.deflection = 135;
  // The sharper turn needs longer tangents, and a radius of 60 keeps them at roughly 145 to 160,
  // within both legs.
  data.points[1].curve.radius = 60;
  const Alignment road = BuildAlignment(data);
  EXPECT_EQ(LocateStation(road, road.curves[0].hy)->inverse_step, 0.5);
  // ZH still belongs to the straight, so the step stays whole there although the curve ahead
  // halves it.
  EXPECT_EQ(LocateStation(road, road.curves[0].zh)->inverse_step, 1);
}

}  // namespace
}  // namespace geoplanix
