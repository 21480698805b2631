#include <gmock/gmock.h>

#include "geometry/intersections.h"
#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "surface/elevation_check.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

double Plane(double east, double north) { return 100 + 0.1 * east - 0.2 * north; }

class ElevationCheckCommand : public testing::Test {
 protected:
  ElevationCheckCommand() {
    job.Run("layer TIN\n");
    job.Draw(test::GridNetwork(4, 10, {}, Plane, 9));
  }
  test::Job job;
};

TEST_F(ElevationCheckCommand, WritesEachFoundPointTheExtremesAndTheDeviation) {
  job.WritePoints("chk.dat", {{5, 5, Plane(5, 5) + 0.5},
                              {50, 50, 7},
                              {20, 10, Plane(20, 10) - 1.25},
                              {12.34567, 31, Plane(12.34567, 31) + 0.25}});
  const std::string output = job.Run("CheckElevation\n2\nchk.dat\nlayer TIN\n\n");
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
  job.WritePoints("points.cel", {{5, 5, 1}});
  EXPECT_THAT(job.Run("CheckElevation\n2\npoints.cel\nlayer TIN\n\n"), HasSubstr("[错误]"));
  EXPECT_EQ(job.Read("points.cel"), "1,,5,5,1\r\n");

  // A point outside the network comes first; every difference found is 0.
  job.WritePoints("exact.txt", {{-10, -10, 3}, {15, 15, Plane(15, 15)}});
  job.Run("CheckElevation\n2\nexact.txt\nlayer TIN\n\n");
  EXPECT_THAT(job.Read("exact.cel"), HasSubstr("坐标是：           15 , 15 , 98.5 , 0 \r\n"));
}

TEST(CheckElevations, AgreesWithAScanOfEveryTriangle) {
  for (const PointCoords& origin : test::kOrigins) {
    TinCollection network = test::GridNetwork(20, 5, origin, test::HillElevation, 11);
    // Degenerate in plan, and first: it must hold no point.
    network.insert(network.begin(), TriangleCoords{{{origin.x + 1, origin.y + 1, 0},
                                                    {origin.x + 2, origin.y + 2, 0},
                                                    {origin.x + 3, origin.y + 3, 0}}});
    PointList points = test::RandomPoints(500, 110, 12, {origin.x - 5, origin.y - 5});
    points.push_back({origin.x + 1.5, origin.y + 1.5, 0});
    const ElevationCheck check = CheckElevations(points, network);
    std::size_t found = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto holder =
          std::ranges::find_if(network.begin() + 1, network.end(),
                               [&](const auto& t) { return PointInTriangle(points[i], t); });
      if (holder == network.end()) continue;
      ASSERT_LT(found, check.found.size());
      EXPECT_EQ(check.found[found].index, i);
      EXPECT_EQ(check.found[found].model, PlaneElevation(points[i], *holder));
      ++found;
    }
    EXPECT_EQ(found, check.found.size());
    EXPECT_GT(found, 300);
  }
}

}  // namespace
}  // namespace geoplanix
