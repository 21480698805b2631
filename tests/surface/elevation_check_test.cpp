/*
 * Tests the comparison of surveyed points with a triangle network, first through the command and
 * its report, then by calling CheckElevations. On a sloping plane the expected figures can be
 * worked out by hand; on hills and slivers a plain scan of the triangles supplies them. The random
 * cases have fixed seeds. Several tests aim at points just outside a triangle's bounding box that
 * PointInTriangle still accepts within its tolerance, since a search by bare boxes would lose
 * them.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "geometry/intersections.h"
#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "surface/elevation_check.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

// Linear, so the interpolated height does not depend on how the network is cut into triangles,
// rounding aside. At (20, 10) it is 100 + 2 - 2 = 100.
double Plane(double east, double north) { return 100 + 0.1 * east - 0.2 * north; }

class ElevationCheckCommand : public testing::Test {
 protected:
  // The network covers 0 to 40 in both directions; points beyond that have no model height.
  ElevationCheckCommand() {
    job.Run("layer TIN\n");
    job.Draw(test::GridNetwork(4, 10, {}, Plane, 9));
  }
  test::Job job;
};

TEST_F(ElevationCheckCommand, WritesEachFoundPointTheExtremesAndTheDeviation) {
  // The second point is outside the network: it counts among the points to check but gets no line,
  // and the numbers in the report run on without a gap.
  job.WritePoints("chk.dat", {{5, 5, Plane(5, 5) + 0.5},
                              {50, 50, 7},
                              {20, 10, Plane(20, 10) - 1.25},
                              {12.34567, 31, Plane(12.34567, 31) + 0.25}});
  const std::string output = job.Run("CheckElevation\n2\nchk.dat\nlayer TIN\n\n");
  // Differences are point minus model, and the extremes go by size with the sign kept, so -1.25 is
  // the largest and 0.25 the smallest. The deviation is taken about the mean: 0.5, -1.25 and 0.25
  // have mean -0.1667 and mean square 0.625, and the root of 0.625 - 0.0278 is 0.7728.
  EXPECT_EQ(job.Read("chk.cel"),
            " 1 ,, 5 , 5 , 100 , 99.5 , 0.5 \r\n"
            " 2 ,, 20 , 10 , 98.75 , 100 ,-1.25 \r\n"
            " 3 ,, 12.3457 , 31 , 95.2846 , 95.0346 , 0.25 \r\n"
            "高程相差最大值是：-1.25 \r\n"
            "坐标是：           20 , 10 , 98.75 ,-1.25 \r\n"
            "高程相差最小值是： 0.25 \r\n"
            "坐标是：           12.3457 , 31 , 95.2846 , 0.25 \r\n"
            "高程中误差是： 0.7728 \r\n");
  EXPECT_THAT(output, HasSubstr("[Geoplanix] 需要检查的点数是： 4\n内插出高程的点数是：3\n"
                                "高程中误差是：     0.7728\n检查的结果已写入文件：" +
                                job.Path("chk.cel").string() + "中"));
}

TEST_F(ElevationCheckCommand, RefusesToOverwriteThePointFileAndNamesACheckedPoint) {
  // The report takes the name of the point file with the ending .cel, so this input would be its
  // own output.
  job.WritePoints("points.cel", {{5, 5, 1}});
  EXPECT_THAT(job.Run("CheckElevation\n2\npoints.cel\nlayer TIN\n\n"), HasSubstr("[错误]"));
  EXPECT_EQ(job.Read("points.cel"), "1,,5,5,1\r\n");

  // A point outside the network comes first; every difference found is 0.
  job.WritePoints("exact.txt", {{-10, -10, 3}, {15, 15, Plane(15, 15)}});
  job.Run("CheckElevation\n2\nexact.txt\nlayer TIN\n\n");
  // With every difference 0 no point stands out, yet the extreme must name one that was found, not
  // the outside point that comes first. The height is 100 + 1.5 - 3 = 98.5.
  EXPECT_THAT(job.Read("exact.cel"), HasSubstr("坐标是：           15 , 15 , 98.5 , 0 \r\n"));
}

TEST(ElevationCheckOfASliver, FindsThePointsBeyondItsTipThatAScanFinds) {
  test::Job job;
  job.Write("sliver.sjw", "0,0,10,100,0,20,50,0.001,15\r\n");
  job.Run("GC_Read3Dpoly\nsliver.sjw\n");
  // The first point lies 0.004 past the tip at x = 100, outside the sliver's box, and is held only
  // through the tolerance.
  job.Write("chk.dat", "1,,100.004,0.00000011,21\r\n2,,50,0.0005,15\r\n");
  EXPECT_THAT(job.Run("CheckElevation\n2\nchk.dat\nall\n\n"),
              HasSubstr("需要检查的点数是： 2\n内插出高程的点数是：2\n"));
  // The sliver rises 0.1 per unit of x and its third corner lies on that same slope, so the model
  // height is 10 + 10.0004 = 20.0004 and the difference 0.9996.
  EXPECT_THAT(job.Read("chk.cel"), HasSubstr(" 1 ,, 100.004 , 0 , 21 , 20.0004 , 0.9996 \r\n"));
}

/// The scan that the index stands for: the first triangle that holds each point.
void ExpectTheScansAnswers(const PointList& points, const TinCollection& network,
                           std::size_t skipped = 0) {
  const ElevationCheck check = CheckElevations(points, network);
  std::size_t found = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Starts after the `skipped` leading triangles, which the caller knows must hold nothing.
    const auto holder =
        std::ranges::find_if(network.begin() + static_cast<std::ptrdiff_t>(skipped), network.end(),
                             [&](const auto& t) { return PointInTriangle(points[i], t); });
    if (holder == network.end()) continue;
    ASSERT_LT(found, check.found.size());
    ASSERT_EQ(check.found[found].index, i);
    // Compared to the last bit. On a shared edge two triangles can give slightly different
    // heights, so the check must settle on the same first triangle as the scan.
    EXPECT_EQ(check.found[found].model, PlaneElevation(points[i], *holder));
    ++found;
  }
  // Catches points that the check reports although no triangle of the scan holds them.
  EXPECT_EQ(found, check.found.size());
}

TEST(CheckElevations, AgreesWithAScanOfEveryTriangle) {
  for (const PointCoords& origin : test::kOrigins) {
    TinCollection network = test::GridNetwork(20, 5, origin, test::HillElevation, 11);
    // Degenerate in plan, and first: it must hold no point.
    network.insert(network.begin(), TriangleCoords{{{origin.x + 1, origin.y + 1, 0},
                                                    {origin.x + 2, origin.y + 2, 0},
                                                    {origin.x + 3, origin.y + 3, 0}}});
    // Spread over 110 by 110 from 5 before the origin, around a network of 100 by 100, so some
    // points fall outside on every side.
    PointList points = test::RandomPoints(500, 110, 12, {origin.x - 5, origin.y - 5});
    // Lies right on the degenerate triangle's line, and must be answered by a real triangle
    // further on.
    points.push_back({origin.x + 1.5, origin.y + 1.5, 0});
    ExpectTheScansAnswers(points, network, 1);
    EXPECT_GT(CheckElevations(points, network).found.size(), 300);
  }
}

// Slivers lie along every network's outline; their tolerance reaches well past their tips.
TEST(CheckElevations, AgreesWithAScanOnSliversAndJustBeyondTheirTips) {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> unit(0, 1);
  for (const PointCoords& origin : test::kOrigins) {
    TinCollection network;
    PointList points;
    std::size_t outside = 0;
    for (int k = 0; k < 200; ++k) {
      const double length = 1 + 200 * unit(random);
      const double angle = 6.283185307179586 * unit(random);
      // Heights from 0.0001 to 0.1, evenly spread by order of magnitude, against lengths of 1 to
      // 201.
      const double height = std::pow(10, -4 + 3 * unit(random));
      const PointCoords along{std::cos(angle), std::sin(angle)};
      const PointCoords left{-along.y, along.x};
      // Each in a cell of its own, 15 cells a row.
      const PointCoords cell{origin.x + 300.0 * (k % 15), origin.y + 300.0 * std::floor(k / 15.0)};
      // Turns a distance along the sliver and one to its left into plan coordinates, so the
      // slivers point in all directions and not just along the axes.
      const auto at = [&](double s, double t, double z) {
        return PointCoords{cell.x + s * along.x + t * left.x, cell.y + s * along.y + t * left.y, z};
      };
      const double apex = length * unit(random);
      const TriangleCoords sliver{{at(0, 0, 10), at(length, 0, 20), at(apex, height, 15)}};
      network.push_back(sliver);
      // Past each tip along the long edge, a little to either side of its line.
      for (int j = 0; j < 12; ++j) {
        // Up to 0.0003 of the length: at most 0.06 past the tip of a sliver 200 long.
        const double beyond = 0.03 * unit(random) * length / 100;
        // The allowance to the side shrinks as the sliver grows: within 2e-5 of the line for
        // length 1, within 1e-7 for length 200.
        const double side = (unit(random) - 0.5) * 4e-5 / length;
        points.push_back(at(j % 2 == 0 ? -beyond : length + beyond, side, 0));
        if (!Box::Around(sliver).Contains(points.back()) && PointInTriangle(points.back(), sliver))
          ++outside;
      }
    }
    ExpectTheScansAnswers(points, network);
    EXPECT_GT(outside, 100);  // The scan does find points outside the slivers' boxes.

    // A survey's own network, its outline lined with slivers; points close by every corner.
    const TinCollection survey = TriangulatePoints(test::RandomPoints(1000, 300, 15, origin));
    // Corners moved by up to 0.001 each way fall on both sides of edges and of the outline, where
    // the choice of triangle is tightest.
    PointList near_corners;
    std::uniform_real_distribution<double> shift(-1e-3, 1e-3);
    for (const TriangleCoords& t : survey) {
      for (const PointCoords& v : t)
        near_corners.push_back({v.x + shift(random), v.y + shift(random)});
    }
    ExpectTheScansAnswers(near_corners, survey);
  }
}

}  // namespace
}  // namespace geoplanix
