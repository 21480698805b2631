// The continuous stake-out of a long winding road, through the console as a surveyor runs it.
#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/plane.h"
#include "measure.h"
#include "road/alignment.h"
#include "support/job.h"
#include "text/numbers.h"

namespace geoplanix::bench {
namespace {

constexpr int kCurves = 100;
constexpr int kStations = 1'000'000;

/// Zigzags north past 100 curves of radius 300 with transitions of 60 and a rolling profile.
std::string WindingRoad() {
  std::string text = "9,0.02,0,1.5,0.04," + std::to_string(kCurves + 2) + "\r\n";
  const auto corner = [](int i) {
    return PointCoords{400.0 * i, i % 2 == 0 ? 0.0 : 150.0};  // x north, y east
  };
  for (int i = 0; i < kCurves + 2; ++i) {
    text += PlainText(corner(i).x) + "," + PlainText(corner(i).y) + "\r\n";
  }
  text += "0\r\n";
  for (int i = 1; i <= kCurves; ++i) {
    const PointCoords a = corner(i - 1), b = corner(i), c = corner(i + 1);
    const double deflection =
        std::remainder(DistanceAndDirection(c.x - b.x, c.y - b.y).direction -
                           DistanceAndDirection(b.x - a.x, b.y - a.y).direction,
                       360.0);
    text += "60,300,0.05,0.8," + PlainText(deflection) + "\r\n";
  }
  const int vertices = 2 + kCurves;
  text += std::to_string(vertices) + ",0,100\r\n";
  for (int k = 1; k + 1 < vertices; ++k) {
    text += PlainText(450.0 * k) + "," + (k % 2 == 0 ? "100" : "106") + ",6000\r\n";
  }
  return text + PlainText(450.0 * (vertices - 1)) + ",100\r\n";
}

void ContinuousStakeOut(benchmark::State& state) {
  test::Job job;
  const std::string file = WindingRoad();
  job.Write("road.dat", file);
  ItemReader reader("road.dat", file);
  const Alignment route = BuildAlignment(ReadRoadData(reader));
  // A million stations from the start to the end, about 42 km on.
  const double interval = (route.end_chainage - route.start_chainage) / (kStations - 1);
  const std::string script = "LianXu\n0\nroad.dat\n" + ExactText(interval) + "\n-3.5\nn\nn\n";
  Measure(state, {2}, [&] { job.Run(script); });
  const std::string stations = job.Read("data/HighWayDtaa.dat");
  if (std::count(stations.begin(), stations.end(), '\n') != kStations) {
    state.SkipWithError("the station file does not hold a million stations");
  }
}

GEOPLANIX_BENCHMARK(ContinuousStakeOut, "LianXu: 1,000,000 stations of a road with 100 curves");

}  // namespace
}  // namespace geoplanix::bench
