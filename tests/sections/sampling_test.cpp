/*
 * Tests the two ways of getting elevations along a line, from contours that cross it and from
 * survey points around it, without a drawing or a command. Both give a profile of samples with
 * plan distance, position and elevation, ordered along the line. The ground is mostly simple
 * enough to state the result exactly. In both ways an elevation of 0 means that none is known, and
 * a line with no known ground at all gives an empty profile.
 */
#include <gmock/gmock.h>

#include "geometry/plane.h"
#include "sections/contour_sampling.h"
#include "sections/point_sampling.h"
#include "support/ground.h"

namespace geoplanix {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

/// An inclined plane, and its contours at every metre as straight lines across the site.
double Plane(double x, double y) { return 100 + 0.1 * x + 0.05 * y; }

std::vector<PointList> PlaneContours(const PointCoords& origin) {
  std::vector<PointList> contours;
  for (int level = 90; level <= 140; ++level) {
    PointList line;
    for (const double x : {-100.0, 300.0}) {
      // Solves the plane's equation for y at the given level; the level is also stored as the
      // vertex elevation, which the sampling reads.
      line.push_back({origin.x + x, origin.y + (level - 100 - 0.1 * x) / 0.05, double(level)});
    }
    contours.push_back(line);
  }
  return contours;
}

std::vector<double> Distances(const Profile& profile) {
  std::vector<double> d;
  for (const SectionSample& s : profile) d.push_back(s.d);
  return d;
}

TEST(ContourSampling, EveryCrossingOfAnInclinedPlaneLiesOnThePlane) {
  for (const PointCoords& origin : test::kOrigins) {
    const ContourMap contours(PlaneContours(origin));
    const PointList line{{origin.x + 3.3, origin.y + 71.7},
                         {origin.x + 57.1, origin.y + 12.9},
                         {origin.x + 140.2, origin.y + 40.4}};
    const Profile profile = contours.Sample(line);
    // Stops here if too few crossings were found, as the checks below index into the profile.
    ASSERT_GT(profile.size(), 10);
    // The two ends are left out: they take the elevation of the nearest crossing, which is not the
    // plane's elevation at that place.
    for (std::size_t i = 1; i + 1 < profile.size(); ++i) {
      const SectionSample& s = profile[i];
      EXPECT_THAT(s.z, DoubleNear(Plane(s.x - origin.x, s.y - origin.y), 1e-6)) << i;
      EXPECT_LT(profile[i - 1].d, s.d);
    }
    EXPECT_EQ(profile.front().z, profile[1].z);
    EXPECT_EQ(profile.back().d, PlanDistance(line[0], line[1]) + PlanDistance(line[1], line[2]));
  }
}

TEST(ContourSampling, CountsTheClosingSegmentAndInterpolates3dContours) {
  // A ring whose only crossing with the line is on its closing side, and a sloping 3D contour.
  const PointList ring{{10, -5, 50}, {20, -5, 50}, {20, 5, 50}, {10, 5, 50}, {10, -5, 50}};
  const PointList slope{{30, -10, 40}, {30, 10, 60}};
  const Profile profile = ContourMap({ring, slope}).Sample(PointList{{0, 0}, {15, 0}, {40, 0}});
  // The crossing at 10 is on the ring's last side, back to its first vertex. The bend of the line
  // at 15 gives no sample. At 30 the slope is crossed halfway between 40 and 60, hence 50.
  EXPECT_THAT(Distances(profile), ElementsAre(0, 10, 20, 30, 40));
  EXPECT_EQ(profile[1].z, 50);
  EXPECT_EQ(profile[3].z, 50);
  EXPECT_EQ(profile[4].z, 50);
}

TEST(ContourSampling, FillsMissingElevationsBetweenTheNearestKnownOnes) {
  // Two contours without elevation between 10 and 13; none at all gives no samples.
  std::vector<PointList> contours;
  // The contours at 20 and 30 have elevation 0, which counts as unknown. They are filled evenly
  // between the 10 at distance 10 and the 13 at distance 40, giving 11 and 12.
  for (const auto& [x, z] : {std::pair(10.0, 10.0), {20, 0}, {30, 0}, {40, 13}}) {
    contours.push_back({{x, -5, z}, {x, 5, z}});
  }
  const Profile profile = ContourMap(contours).Sample(PointList{{0, 0}, {50, 0}});
  std::vector<double> z;
  for (const SectionSample& s : profile) z.push_back(s.z);
  EXPECT_THAT(z, ElementsAre(10, 10, 11, 12, 13, 13));
  // The contours end at y = 5, so nothing crosses a line at y = 10, and not even its ends are
  // returned.
  EXPECT_TRUE(ContourMap(contours).Sample(PointList{{0, 10}, {50, 10}}).empty());
}

TEST(ContourSampling, KeepsAtMostTwoSamplesAtOneDistance) {
  // Three contours through one point: the second goes before the first, the third is dropped.
  const std::vector<PointList> contours{{{10, -5, 7}, {10, 5, 7}},
                                        {{5, -5, 8}, {15, 5, 8}},
                                        {{0, -10, 6}, {20, 10, 6}},
                                        {{20, -5, 9}, {20, 5, 9}}};
  const Profile profile = ContourMap(contours).Sample(PointList{{0, 0}, {30, 0}});
  EXPECT_THAT(Distances(profile), ElementsAre(0, 10, 10, 20, 30));
  // The order of the contours in the list decides here: swapping the first two would swap these
  // elevations.
  EXPECT_EQ(profile[1].z, 8);
  EXPECT_EQ(profile[2].z, 7);
}

TEST(PointSampling, SamplesEachSegmentAfreshAndAtEveryVertex) {
  const SurveyPointField field(test::GridPoints(30, 2, {-10, -10}));
  const PointList line{{0, 0}, {25, 0}, {25, 12}};
  const Profile profile = SampleLineFromPoints(line, 10, 4, field);
  // The spacing starts anew at the bend: after the vertex at 25 the next sample is at 35, not at
  // 30, and the end at 37 is added.
  EXPECT_THAT(Distances(profile), ElementsAre(0, 10, 20, 25, 35, 37));
  EXPECT_EQ(SampleCount(line, 10), 6);
  for (const SectionSample& s : profile) EXPECT_NE(s.z, 0);
}

TEST(PointSampling, WeighsTheSixNearestInTheWindowAndTakesAPointThatIsHit) {
  PointList points{{0, 0, 10}, {1, 0, 20},  {0, 1, 30},    {-1, 0, 40}, {0, -1, 50},
                   {2, 2, 60}, {-2, 2, 70}, {2, -2, 1000}, {30, 30, 5}};
  const SurveyPointField field(points);
  // The weights are inverse squared distances, which have no value at distance 0, so a point that
  // is hit gives its own elevation.
  EXPECT_EQ(field.ElevationAt(0, 0, 0, 10), 10);
  // Around (0.5, 0.5): four points at sqrt(0.5), then (2,2) and (-2,2) beat (2,-2) by order.
  const double near = 1 / 0.5;
  const double far = 1 / 4.5;
  // The squared distances are 0.5 for the points of 10, 20 and 30, then 2.5 for 40 and 50, and 4.5
  // for 60. These make up the six; 70 and 1000, both at 8.5, stay out.
  const double mean =
      (near * (10 + 20 + 30) + (1 / 2.5) * (40 + 50) + far * (60)) / (3 * near + 2 / 2.5 + far);
  EXPECT_THAT(field.ElevationAt(0.5, 0.5, 0, 10), DoubleNear(mean, 1e-12));
  EXPECT_EQ(field.ElevationAt(100, 100, 0, 10), 0);
  EXPECT_TRUE(SampleLineFromPoints(PointList{{100, 100}, {110, 100}}, 1, 10, field).empty());
}

TEST(PointSampling, TheWindowTurnsWithTheLine) {
  // In the corner of the square along x, outside the one turned by 45 degrees.
  const SurveyPointField field({{4.5, 4.5, 42}});
  // The window is a square of side 10 around the place, so it reaches 5 along each axis and 4.5 is
  // inside. Turned by 45 degrees, the point lies 4.5 * sqrt(2), about 6.36, along one axis and
  // falls outside.
  EXPECT_EQ(field.ElevationAt(0, 0, 0, 10), 42);
  EXPECT_EQ(field.ElevationAt(0, 0, 45, 10), 0);
}

}  // namespace
}  // namespace geoplanix
