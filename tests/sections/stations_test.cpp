/*
 * Checks the walk along a centreline and the geometry of the cross-section at a station.
 * CentrelineSegments gives the polyline's segments their chainage, StationWalk steps over them and
 * records the segment each station lies on, and StationOnCentreline turns that into a point with a
 * direction in degrees. The section line and the widths to a boundary start from such a point.
 * Direction 0 is east, so left is towards greater y.
 */
#include "sections/stations.h"

#include <gmock/gmock.h>

#include "geometry/plane.h"
#include "support/ground.h"
#include "text/error.h"

namespace geoplanix {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

// The walk's end is given by `length`, not measured on the polyline, so that a case can make the
// two differ.
std::vector<double> Chainages(const PointList& centreline, double start, double interval,
                              double length) {
  const auto segments = CentrelineSegments(centreline, start);
  std::vector<double> chainages;
  for (const Station& s : StationWalk(segments, start, interval, start + length)) {
    chainages.push_back(s.chainage);
  }
  return chainages;
}

TEST(StationWalk, RunsAtTheIntervalAndEndsJustBeforeTheEnd) {
  // The end, 1095, is no station itself; the closing one lies 1e-7 before it. ElementsAre compares
  // the doubles exactly.
  EXPECT_THAT(Chainages({{0, 0}, {95, 0}}, 1000, 10, 95),
              ElementsAre(1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1095 - 1e-7));
  EXPECT_THAT(Chainages({{0, 0}, {30, 0}}, 0, 50, 30), ElementsAre(0, 30 - 1e-7));
  // The end is two whole intervals from the start, so the regular station at -5 is kept and the
  // closing one follows it, 1e-7 behind: chainages need not increase at the last step.
  EXPECT_THAT(Chainages({{0, 0}, {20, 0}}, -25, 10, 20), ElementsAre(-25, -15, -5, -5 - 1e-7));
  // A chord shorter than the polyline's own length, as with an arc: what lies beyond is dropped.
  EXPECT_THAT(Chainages({{0, 0}, {20, 0}}, 0, 10, 25), ElementsAre(0, 10, 20));
}

TEST(StationWalk, AStationOnAVertexBelongsToTheSegmentThatEndsThere) {
  // The repeated vertex makes a segment of no length that keeps its index, so the leg going north
  // is segment 2. Chainage 10 fits several segments, and the first one gets it.
  const PointList centreline{{0, 0}, {10, 0}, {10, 0}, {10, 10}};
  const auto segments = CentrelineSegments(centreline, 0);
  const auto stations = StationWalk(segments, 0, 10, 20);
  ASSERT_EQ(stations.size(), 4);
  EXPECT_EQ(stations[1].chainage, 10);
  EXPECT_EQ(stations[1].segment, 0);
  EXPECT_EQ(stations[2].segment, 2);
  const StationPoint last = StationOnCentreline(segments[2], stations[2].chainage);
  EXPECT_EQ(last.direction, 90);
  EXPECT_THAT(last.at.y, DoubleNear(10, 1e-6));
}

TEST(StationWalk, RefusesAnIntervalThatCannotMoveTheChainage) {
  // Near 1e17 neighbouring doubles are 16 apart, so adding 1 gives the same number back and a walk
  // would not advance.
  const auto segments = CentrelineSegments(PointList{{0, 0}, {1e17, 0}}, 1e17);
  EXPECT_THROW(StationWalk(segments, 1e17, 1, 2e17), Error);
}

TEST(SectionLine, RunsFromTheLeftThroughTheStationToTheRight) {
  const SectionLine line = SectionLineAt({{0, 0}, 0}, 10, 15);
  EXPECT_THAT(line[0].x, DoubleNear(0, 1e-8));
  EXPECT_THAT(line[0].y, DoubleNear(10, 1e-12));
  EXPECT_EQ(line[1], PointCoords());
  EXPECT_THAT(line[2].y, DoubleNear(-15, 1e-12));
}

struct WidthCase {
  const char* what;
  PointCoords station;
  PointList boundary;
  double left;
  double right;
};

TEST(BoundaryWidths, TakeTheNearestCrossingOnEachSide) {
  // The station runs east, so the left is north.
  const PointList square{{-10, -20}, {10, -20}, {10, 30}, {-10, 30}};
  // The notch makes the line x = 0 meet the outline at y = -20, 10, 20 and 30; from (0, 0) the
  // nearest are 10 to the left and 20 to the right.
  const PointList comb{{-10, -20}, {10, -20}, {10, 30}, {-10, 30},
                       {-10, 20},  {5, 20},   {5, 10},  {-10, 10}};
  // A side without a crossing has width 0. A crossing at the station itself does not count: from
  // (0, -20), on the outline, the left width is the 50 up to y = 30.
  const WidthCase cases[] = {
      {"inside", {0, 0}, square, 30, 20},
      {"concave, crossed four times", {0, 0}, comb, 10, 20},
      {"outside, both crossings to the left", {0, -40}, square, 20, 0},
      {"missed", {50, 0}, square, 0, 0},
      {"through a vertex on the left", {-10, 0}, {{-10, 30}, {0, 40}, {-20, 40}}, 30, 0},
      {"on the outline", {0, -20}, square, 50, 0},
  };
  // Station and boundary move together, so the widths must not change. Doubles at the survey
  // origin are about 7e-9 apart, well within the tolerance.
  for (const PointCoords& origin : test::kOrigins) {
    for (const WidthCase& c : cases) {
      PointList boundary = c.boundary;
      for (PointCoords& p : boundary) p = {p.x + origin.x, p.y + origin.y};
      const StationPoint station{{c.station.x + origin.x, c.station.y + origin.y}, 0};
      const Widths widths = BoundaryWidths(station, boundary, 1000);
      EXPECT_THAT(widths.left, DoubleNear(c.left, 1e-6)) << c.what;
      EXPECT_THAT(widths.right, DoubleNear(c.right, 1e-6)) << c.what;
    }
  }
}

}  // namespace
}  // namespace geoplanix
