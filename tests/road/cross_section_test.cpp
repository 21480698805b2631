/*
 * Checks how the pavement tilts and widens through a curve, and the heights that follow at an
 * offset from the centre line. CurveSection turns a chainage and its zone into edge rises, centre
 * rise and widenings; OffsetElevation then applies such a state, or the one from NormalCrown, to a
 * design height. Rises are relative to that design height, and negative offsets lie to the left.
 */
#include "road/cross_section.h"

#include <gmock/gmock.h>

namespace geoplanix {
namespace {

constexpr double kB = 7.5;
constexpr double kCrown = 0.02;
constexpr double kFull = 0.06;
constexpr double kWidening = 0.8;
// The four chainages are ZH, HY, YH and HZ: entrance spiral 100 to 160, arc to 300, exit spiral to
// 360. The last value is the side of the turn, 1 for right and -1 for left.
constexpr CurveSpan kRight{100, 160, 300, 360, 1};
constexpr CurveSpan kLeft{100, 160, 300, 360, -1};

RoadCrossSection Section(bool about_inner_edge) { return {kB, kCrown, about_inner_edge, 1, 0.04}; }

// The zone is passed beside the chainage because a limit such as 160 belongs to two zones, and the
// tests ask for it from either side.
SectionState At(const CurveSpan& span, CurveZone zone, double k, bool inner_edge = false,
                double superelevation = kFull) {
  return CurveSection(Section(inner_edge), {60, 300, superelevation, kWidening, 40}, span, zone, k);
}

TEST(Superelevation, TurningAboutTheCentreReachesFullTiltAtHy) {
  const SectionState right = At(kRight, CurveZone::kEntrance, 160);
  // On a right turn the left edge is the outer one and rises by 7.5 * 0.06 / 2 = 0.225, while the
  // right edge falls as much. The widening goes to the inner side alone.
  EXPECT_DOUBLE_EQ(right.left_edge_rise, kB * kFull / 2);
  EXPECT_DOUBLE_EQ(right.right_edge_rise, -kB * kFull / 2);
  EXPECT_DOUBLE_EQ(right.right_widening, kWidening);
  EXPECT_EQ(right.left_widening, 0);
  EXPECT_EQ(right.centre_rise, 0);
  const SectionState left = At(kLeft, CurveZone::kEntrance, 160);
  EXPECT_EQ(left.right_edge_rise, right.left_edge_rise);
  EXPECT_EQ(left.left_edge_rise, right.right_edge_rise);
  EXPECT_EQ(left.left_widening, right.right_widening);
  EXPECT_EQ(left.right_widening, 0);
}

TEST(Superelevation, InnerEdgeHoldsTheCrownUntilTheOuterEdgeIsLevelWithIt) {
  // The outer edge climbs evenly from -0.075 to 0.225 over the spiral of 60. After 30 it has
  // reached 0.075, so the whole pavement is one plane at the crown's slope, and from there the
  // inner edge starts to fall too.
  const double x0 = 60 * 2 * kCrown / (kCrown + kFull);  // 30
  const SectionState at = At(kRight, CurveZone::kEntrance, 100 + x0);
  EXPECT_DOUBLE_EQ(at.left_edge_rise, kB * kCrown / 2);
  EXPECT_DOUBLE_EQ(at.right_edge_rise, -kB * kCrown / 2);
  EXPECT_LT(At(kRight, CurveZone::kEntrance, 100 + x0 + 0.1).right_edge_rise, -kB * kCrown / 2);
  // On the way out the same, mirrored about the middle of the curve.
  EXPECT_DOUBLE_EQ(At(kRight, CurveZone::kExit, 360 - x0).right_edge_rise, -kB * kCrown / 2);
  EXPECT_DOUBLE_EQ(At(kRight, CurveZone::kExit, 360 - x0).left_edge_rise, kB * kCrown / 2);
}

TEST(Superelevation, TurningAboutTheInnerEdgeRaisesTheCentre) {
  const SectionState at = At(kRight, CurveZone::kArc, 200, true);
  // The inner edge stays at its crown height of -0.075. A slope of 0.06 from there gives 0.15 at
  // the centre, 3.75 away, and 0.375 at the outer edge, 7.5 away.
  EXPECT_DOUBLE_EQ(at.right_edge_rise, -kB * kCrown / 2);
  EXPECT_DOUBLE_EQ(at.centre_rise, (kFull - kCrown) * kB / 2);
  EXPECT_DOUBLE_EQ(at.left_edge_rise, kB * kFull - kB * kCrown / 2);
}

TEST(Superelevation, SmallSuperelevationKeepsTheInnerEdgeAtTheCrownOverTheSpiral) {
  // With 0.015 against a crown of 0.02 the levelling length would be 60 * 0.04 / 0.035 = 68.6,
  // longer than the spiral, so the inner edge does not leave -0.075 before HY. In the arc it
  // stands at -0.05625.
  for (const double k : {110.0, 150.0, 160.0}) {
    EXPECT_DOUBLE_EQ(At(kRight, CurveZone::kEntrance, k, false, 0.015).right_edge_rise,
                     -kB * kCrown / 2);
  }
  EXPECT_DOUBLE_EQ(At(kRight, CurveZone::kArc, 200, false, 0.015).right_edge_rise, -kB * 0.015 / 2);
}

TEST(Superelevation, CurveWithoutSuperelevationHasTheCrownAndIsStillWidened) {
  const SectionState at = At(kLeft, CurveZone::kExit, 330, false, 0);
  EXPECT_DOUBLE_EQ(at.left_edge_rise, -kB * kCrown / 2);
  EXPECT_DOUBLE_EQ(at.right_edge_rise, -kB * kCrown / 2);
  // Chainage 330 is halfway along the exit spiral, so half of the widening is left, on the inner
  // side of a left turn.
  EXPECT_DOUBLE_EQ(at.left_widening, kWidening / 2);
}

TEST(Superelevation, EveryValueRunsOnAcrossTheZoneLimits) {
  const SectionState crown = NormalCrown(Section(false));
  for (const bool inner_edge : {false, true}) {
    for (const CurveSpan& span : {kRight, kLeft}) {
      // Each limit is worked out once from either zone. A step between the two would show as a
      // jump in the road's surface; 1e-12 leaves room for rounding only.
      const auto same = [&](const SectionState& a, const SectionState& b, const char* where) {
        EXPECT_NEAR(a.left_edge_rise, b.left_edge_rise, 1e-12) << where << inner_edge;
        EXPECT_NEAR(a.right_edge_rise, b.right_edge_rise, 1e-12) << where << inner_edge;
        EXPECT_NEAR(a.centre_rise, b.centre_rise, 1e-12) << where << inner_edge;
        EXPECT_NEAR(a.left_widening, b.left_widening, 1e-12) << where << inner_edge;
        EXPECT_NEAR(a.right_widening, b.right_widening, 1e-12) << where << inner_edge;
      };
      same(At(span, CurveZone::kEntrance, 100, inner_edge), crown, "ZH");
      same(At(span, CurveZone::kEntrance, 160, inner_edge),
           At(span, CurveZone::kArc, 160, inner_edge), "HY");
      same(At(span, CurveZone::kArc, 300, inner_edge), At(span, CurveZone::kExit, 300, inner_edge),
           "YH");
      same(At(span, CurveZone::kExit, 360, inner_edge), crown, "HZ");
    }
  }
}

TEST(OffsetElevation, CrownFallsAcrossPavementAndShoulderThenStays) {
  const RoadCrossSection section = Section(false);
  const SectionState crown = NormalCrown(section);
  const struct {
    double offset;
    double elevation;
  } cases[] = {
      {0, 100},
      {-3.5, 100 - 3.5 * kCrown},
      {3.75, 100 - 3.75 * kCrown},               // The pavement's edge.
      {4.25, 100 - 3.75 * kCrown - 0.5 * 0.04},  // On the shoulder.
      {-4.75, 100 - 3.75 * kCrown - 0.04},       // The shoulder's edge.
      {20, 100 - 3.75 * kCrown - 0.04},
  };
  // The half width is 3.75 and the shoulder 1 wide, so the ground is reached at 4.75, at 100 -
  // 0.075 - 0.04 = 99.885. Farther out, as at 20, the height stays the same.
  for (const auto& c : cases) {
    EXPECT_NEAR(OffsetElevation(section, crown, 100, c.offset), c.elevation, 1e-12) << c.offset;
  }
}

TEST(OffsetElevation, HighSideRisesOverTheWidenedPavementAndFallsOverTheShoulder) {
  const RoadCrossSection section = Section(true);
  const SectionState tilted = At(kRight, CurveZone::kArc, 200, true);
  EXPECT_DOUBLE_EQ(OffsetElevation(section, tilted, 100, 0), 100 + tilted.centre_rise);
  const double high_edge = OffsetElevation(section, tilted, 100, -3.75);
  EXPECT_DOUBLE_EQ(high_edge, 100 + tilted.left_edge_rise);
  EXPECT_DOUBLE_EQ(OffsetElevation(section, tilted, 100, -4.75), high_edge - 0.04);
  // The low side carries its slope across the widening before the shoulder.
  const double low_slope = (tilted.right_edge_rise - tilted.centre_rise) / 3.75;
  // The slope is (-0.075 - 0.15) / 3.75 = -0.06, and carried to 4.55 it gives 100.15 - 0.273 =
  // 99.877. The shoulder starts there, so its outer edge moves out to 5.55.
  const double widened_edge = 100 + tilted.centre_rise + low_slope * (3.75 + kWidening);
  EXPECT_DOUBLE_EQ(OffsetElevation(section, tilted, 100, 3.75 + kWidening), widened_edge);
  EXPECT_DOUBLE_EQ(OffsetElevation(section, tilted, 100, 4.75 + kWidening), widened_edge - 0.04);
}

}  // namespace
}  // namespace geoplanix
