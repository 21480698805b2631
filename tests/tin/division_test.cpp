#include <gmock/gmock.h>

#include "geometry/intersections.h"
#include "geometry/predicates.h"
#include "support/ground.h"
#include "support/job.h"
#include "support/network_check.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// No triangle has a segment of the boundary through its inside.
bool Crosses(const TinCollection& network, const PointList& boundary) {
  for (const TriangleCoords& t : network) {
    for (std::size_t k = 1; k < boundary.size(); ++k) {
      if (SegmentTriangleCrossings(boundary[k - 1], boundary[k], t).size() == 2) {
        const int sides = Orientation(boundary[k - 1], boundary[k], t[0]) +
                          Orientation(boundary[k - 1], boundary[k], t[1]) +
                          Orientation(boundary[k - 1], boundary[k], t[2]);
        if (std::abs(sides) < 2) return true;
      }
    }
  }
  return false;
}

TEST(DivisionTriangleNet, CutsAlongTheBoundaryKeepingTheSurfaceAndExportsWhatIsInside) {
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    const TinCollection network = TriangulatePoints(test::RandomPoints(120, 100, 21, origin));
    job.Draw(network);
    const auto at = [&](double east, double north) {
      return PointCoords{origin.x + east, origin.y + north};
    };
    // Counter-clockwise, with corners inside triangles.
    const PointList outline{at(23.3, 21.7), at(77.1, 28.9), at(70.7, 81.3), at(31.9, 66.1),
                            at(23.3, 21.7)};
    job.Run("layer 分界\n" + test::Pline(outline) + "layer 0\n");
    job.Run("DivisionTriangleNet\nlayer 分界\n\ncancel\n");
    const TinCollection whole = job.Triangles();
    const test::NetworkShape shape = test::Inspect(whole);
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_EQ(shape.outlines, 1);
    EXPECT_NEAR(shape.area, test::Inspect(network).area, 1e-6);
    EXPECT_TRUE(test::KeepsSurface(network, whole, 1e-6));
    EXPECT_FALSE(Crosses(whole, outline));

    // Once cut, the same outline exports exactly its inside and erases it on request.
    const std::string output = job.Run("DivisionTriangleNet\nlayer 分界\n\nok\nin.sjw\nok\n");
    const auto written = static_cast<std::size_t>(std::ranges::count(job.Read("in.sjw"), '\n') / 9);
    EXPECT_EQ(job.Triangles().size(), whole.size() - written);
    EXPECT_THAT(output, HasSubstr("个三角形写入文件中."));
    test::Job reader;
    reader.Write("in.sjw", job.Read("in.sjw"));
    reader.Run("GC_Read3Dpoly\nin.sjw\n");
    double twice = 0;
    for (std::size_t k = 1; k < outline.size(); ++k) {
      twice += PlanCross(outline[0], outline[k - 1], outline[k]);
    }
    // The file holds 15 digits, a tenth of a micrometre at survey coordinates.
    EXPECT_NEAR(test::Inspect(reader.Triangles()).area, twice / 2, 1e-5);
    EXPECT_EQ(job.Entities(acad::EntityKind::kLightweightPolyline).size(), 1u);
  }
}

TEST(DivisionTriangleNet, AnOpenBoundaryAsksNothingAndShowsItselfAgain) {
  test::Job job;
  job.Draw(TriangulatePoints(test::RandomPoints(40, 50, 2)));
  const std::string output = job.Run("pline -5,20 55,24\nDivisionTriangleNet\nlast\n\n");
  EXPECT_THAT(output, testing::Not(HasSubstr("AutoCAD 提醒")));
  EXPECT_FALSE(Crosses(job.Triangles(), {{-5, 20}, {55, 24}}));
  EXPECT_THAT(test::Inspect(job.Triangles()).faults, IsEmpty());
  const auto lines = job.Entities(acad::EntityKind::kLightweightPolyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(job.Run("DivisionTriangleNet\n\n"), HasSubstr("命令："));
}

}  // namespace
}  // namespace geoplanix
