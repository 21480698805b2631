/*
 * Checks staking out in both directions: ComputeStation goes from chainage and offset to a point
 * and height, and FindRoadPosition goes from a measured point back to chainage and offset. The
 * tests feed the first into the second, or check that the position found lies square to the point.
 * MakeRoad prepares the alignment and profile that both rely on.
 */
#include "road/road.h"

#include <gmock/gmock.h>

#include "geometry/plane.h"
#include "road/roads.h"
#include "support/ground.h"

namespace geoplanix {
namespace {

TEST(StakeOut, OffsetLiesSquareToTheCentreLineAndFallsWithTheCrown) {
  const Road road = MakeRoad(test::ExampleRoadData());
  const StakePoint left = ComputeStation(road, 100, -3.5);
  EXPECT_NEAR(left.point.x, 200, 1e-6);
  EXPECT_NEAR(left.point.y, 96.5, 1e-6);
  EXPECT_NEAR(left.elevation, 101 - 3.5 * 0.02, 1e-12);
  // The route runs east here, so right is south and X drops from 500 to 497.
  const StakePoint right = ComputeStation(road, 600, 3);  // On the tangent east.
  EXPECT_NEAR(right.point.x, 497, 1e-6);
  EXPECT_EQ(ComputeStation(road, 705, 0).where, StakePoint::Where::kOffProfile);
  EXPECT_EQ(ComputeStation(road, 714, 0).where, StakePoint::Where::kOffRoute);
}

TEST(StakeOut, InverseFindsEveryStationAndOffsetOfTheWholeRoute) {
  for (const PointCoords& origin : test::kOrigins) {
    // The origin's coordinates are swapped because a SurveyPoint has x to the north.
    const Road road = MakeRoad(test::WindingRoadData({origin.y, origin.x}));
    const Alignment& line = road.alignment;
    // The legs add up to about 2809, so the route ends before 3810 and the profile, which runs
    // from 1000 to 4000, covers every station. The largest offset, 40, is well inside the smallest
    // radius, 250.
    for (double k = line.start_chainage; k <= line.end_chainage; k += 9.7) {
      for (const double offset : {-25.0, -3.5, 0.0, 4.0, 40.0}) {
        const StakePoint stake = ComputeStation(road, k, offset);
        ASSERT_EQ(stake.where, StakePoint::Where::kOnRoad) << k;
        const std::optional<RoadPosition> found = FindRoadPosition(line, stake.point);
        ASSERT_TRUE(found) << k << " " << offset;
        EXPECT_NEAR(found->chainage, k, 0.01) << offset;
        EXPECT_NEAR(found->offset, offset, 0.01) << k;
      }
    }
  }
}

/// True when `position` puts the centre-line point square to `measured`, at its distance.
void ExpectSquare(const Road& road, const SurveyPoint& measured, const RoadPosition& position) {
  const Station station = *LocateStation(road.alignment, position.chainage);
  // The sign of the offset chooses the side, so the distance itself is taken without it.
  const double normal = position.offset < 0 ? station.left_normal : station.right_normal;
  const Components step = PolarOffset(std::abs(position.offset), normal);
  EXPECT_NEAR(std::hypot(station.centre.x + step.first - measured.x,
                         station.centre.y + step.second - measured.y),
              0, 0.02)
      << measured.x << "," << measured.y;
}

TEST(StakeOut, InverseFindsTheFootOnAHairpin) {
  RoadData data = test::ExampleRoadData();
  // Up north, round a turn of 170 degrees and back down.
  data.points = {{{0, 0}}, {{500, 0}, {20, 30, 0.06, 1, 170}}, {{0, 88.163}}};
  // The end point is given to three decimals, so the turn is taken from the coordinates instead of
  // the rounded 170; otherwise the curve would not end exactly on the second leg.
  data.points[1].curve.deflection =
      DistanceAndDirection(-500, 88.163).direction - DistanceAndDirection(500, 0).direction;
  const Road road = MakeRoad(data);
  ASSERT_THAT(AlignmentWarnings(road.alignment), testing::IsEmpty());
  // Between the legs, in and beyond the turn, beside the legs and by the end.
  for (const SurveyPoint measured :
       {SurveyPoint{150, 30}, SurveyPoint{175, 40}, SurveyPoint{260, 40}, SurveyPoint{100, -5},
        SurveyPoint{120, 70}, SurveyPoint{2, 90}}) {
    // A point between the legs can have more than one foot, so no particular chainage is expected,
    // only one that is square to the point.
    const std::optional<RoadPosition> found = FindRoadPosition(road.alignment, measured);
    ASSERT_TRUE(found) << measured.x << "," << measured.y;
    ExpectSquare(road, measured, *found);
  }
}

TEST(StakeOut, PointWhoseFootIsBeyondTheEndIsOffTheRoute) {
  const Road road = MakeRoad(test::ExampleRoadData());
  // The first point is 30 east of the route's end and the second 10 south of its start. The one
  // below is 1 mm before the end and 5 to the left, so it still has a foot.
  EXPECT_FALSE(FindRoadPosition(road.alignment, {510, 530}));
  EXPECT_FALSE(FindRoadPosition(road.alignment, {90, 101}));
  const std::optional<RoadPosition> near_end = FindRoadPosition(road.alignment, {505, 499.999});
  ASSERT_TRUE(near_end);
  ExpectSquare(road, {505, 499.999}, *near_end);
}

}  // namespace
}  // namespace geoplanix
