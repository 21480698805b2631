/*
 * Checks design heights along a vertical profile. BuildProfile turns the vertical points into
 * grades and curves, and ProfileElevation looks up a chainage in the result, giving no value
 * outside the profile's range. The expected heights come from the tangents and from the parabola's
 * offset below or above them.
 */
#include "road/profile.h"

#include <gmock/gmock.h>

#include "road/roads.h"

namespace geoplanix {
namespace {

TEST(Profile, CrestFollowsItsParabolaBetweenTheGradeLines) {
  const Profile profile = BuildProfile(test::ExampleRoadData().profile);
  // Grades of +1 % and -3/7 %: a crest 900 x 1/70 long about chainage 350.
  ASSERT_EQ(profile.curves.size(), 1);
  const VerticalCurve& c = profile.curves[0];
  // This is the radius times the change of grade, 900 * 0.0142857 = 12.857, so the curve runs from
  // about 343.57 to 356.43.
  const double length = 900 * (0.01 + 1.5 / 350);
  EXPECT_NEAR(c.evc - c.bvc, length, 1e-12);
  const auto at = [&](double k) { return *ProfileElevation(profile, k); };
  EXPECT_DOUBLE_EQ(at(100), 101);
  EXPECT_DOUBLE_EQ(at(c.bvc), 100 + c.bvc * 0.01);
  // The offset at the vertex is length squared over 8 R, here 165.3 / 7200 = 0.023, taken off
  // because a crest lies below its tangents.
  EXPECT_DOUBLE_EQ(at(350), 103.5 - length * length / (8 * 900));
  EXPECT_DOUBLE_EQ(at(c.evc), 103.5 - (c.evc - 350) * 1.5 / 350);
  EXPECT_DOUBLE_EQ(at(700), 102);
  // Halfway along the curve the offset from the tangents is a quarter of that at the PI.
  EXPECT_NEAR(at(350 - length / 4), 100 + (350 - length / 4) * 0.01 - length * length / 32 / 900,
              1e-12);
  EXPECT_FALSE(ProfileElevation(profile, -0.01));
  EXPECT_FALSE(ProfileElevation(profile, 700.01));
}

TEST(Profile, SagAndEqualGrades) {
  const Profile sag = BuildProfile({{0, 100}, {100, 98, 2000}, {200, 100}});
  // Grades of -2 % and +2 % with a radius of 2000 give a length of 80, and 6400 / 16000 = 0.4 is
  // added in a sag.
  EXPECT_DOUBLE_EQ(*ProfileElevation(sag, 100), 98 + 80.0 * 80 / (8 * 2000));
  // Equal grades make a curve of no length whatever its radius, and the height must run on
  // smoothly at that point.
  const Profile straight = BuildProfile({{0, 100}, {100, 101, 5000}, {200, 102}});
  for (const double k : {0.0, 99.9, 100.0, 100.1, 200.0}) {
    EXPECT_NEAR(*ProfileElevation(straight, k), 100 + k / 100, 1e-12) << k;
  }
}

TEST(Profile, OneStraightGradeGivesThatGrade) {
  const Profile profile = BuildProfile({{10, 50}, {110, 55}});
  EXPECT_DOUBLE_EQ(*ProfileElevation(profile, 10), 50);
  EXPECT_DOUBLE_EQ(*ProfileElevation(profile, 60), 52.5);
  EXPECT_DOUBLE_EQ(*ProfileElevation(profile, 110), 55);
  EXPECT_FALSE(ProfileElevation(profile, 110.5));
}

TEST(Profile, GradeOverNoLengthFailsOnlyWhereTheSearchReachesIt) {
  // Building succeeds although the last two points share chainage 300. At 50 the first grade
  // answers; at 299 the search comes to the curve at 300, whose outgoing grade cannot be worked
  // out.
  const Profile profile = BuildProfile({
      {0, 100},
      {100, 101, 3000},
      {300, 99, 3000},
      {300, 98},
  });
  EXPECT_TRUE(ProfileElevation(profile, 50));
  EXPECT_THROW(ProfileElevation(profile, 299), Error);
  EXPECT_THROW(ProfileElevation(BuildProfile({{0, 1}, {0, 2}}), 0), Error);
}

TEST(Profile, FindingTheCurveByHalvingAgreesWithWalkingTheProfile) {
  const Profile halving = BuildProfile(test::WindingRoadData().profile);
  ASSERT_TRUE(halving.evc_ascending);
  Profile walking = halving;
  // Clearing the flag makes the lookup walk the curves in order instead of halving, on otherwise
  // equal data.
  walking.evc_ascending = false;
  // The range starts and ends 10 outside the profile, so both searches must also agree on giving
  // no value.
  for (double k = 990; k < 4010; k += 0.93) {
    EXPECT_EQ(ProfileElevation(halving, k), ProfileElevation(walking, k)) << k;
  }
  for (const VerticalCurve& c : halving.curves) {
    // At these exact limits a choice between two neighbouring pieces is made, so a different
    // comparison in one search would show here.
    for (const double k : {c.grade_start, c.bvc, c.vertex, c.evc}) {
      EXPECT_EQ(ProfileElevation(halving, k), ProfileElevation(walking, k)) << k;
    }
  }
}

}  // namespace
}  // namespace geoplanix
