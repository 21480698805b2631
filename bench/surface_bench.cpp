// The surface commands, each run whole through the console on the workbench drawing.
#include <fstream>

#include "measure.h"
#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "text/numbers.h"

namespace geoplanix::bench {
namespace {

void WriteTinFile(const std::filesystem::path& path, const TinCollection& network) {
  std::string text;
  for (const TriangleCoords& t : network) {
    for (const PointCoords& p : t) {
      for (const double number : {p.x, p.y, p.z}) text += ExactText(number) + "\r\n";
    }
  }
  std::ofstream(path, std::ios::binary) << text;
}

void Contours(benchmark::State& state) {
  test::Job job;
  job.Draw(HillNetwork(1000, 0.5));  // 2,000,000 triangles, 80 m to 120 m: 39 levels at 1 m.
  Measure(state, {2.5}, [&] { job.Run("GC_DengGaoXian\nall\n\n1\n"); });
}
GEOPLANIX_BENCHMARK(Contours, "GC_DengGaoXian: 39 levels on 2,000,000 triangles");

void CutAndFill(benchmark::State& state) {
  test::Job job;
  WriteTinFile(job.Path("first.sjw"), HillNetwork(316, 3, test::kSurveyOrigin));
  TinCollection second =
      HillNetwork(316, 3, {test::kSurveyOrigin.x + 1, test::kSurveyOrigin.y + 1});
  for (TriangleCoords& t : second) {
    for (PointCoords& p : t) p.z = 95 + (p.x - test::kSurveyOrigin.x) * 0.01;
  }
  WriteTinFile(job.Path("second.sjw"), second);
  Measure(state, {8, 1024}, [&] { job.Run("GC_DTM_TiJi\n2\nfirst.sjw\n2\nsecond.sjw\n"); });
}
GEOPLANIX_BENCHMARK(CutAndFill, "GC_DTM_TiJi: two networks of 200,000 triangles");

void ElevationCheck(benchmark::State& state) {
  test::Job job;
  job.Draw(HillNetwork(1000, 0.5));
  job.WritePoints("check.dat", test::RandomPoints(100'000, 500, 3));
  Measure(state, {4}, [&] { job.Run("CheckElevation\n2\ncheck.dat\nall\n\n"); });
}
GEOPLANIX_BENCHMARK(ElevationCheck, "CheckElevation: 100,000 points, 2,000,000 triangles");

void Solid(benchmark::State& state) {
  test::Job job;
  job.Draw(HillNetwork(100, 5));  // 20,000 triangles.
  Measure(state, {2}, [&] { job.Run("ExtruedTriToSolid\nall\n\n"); });
}
GEOPLANIX_BENCHMARK(Solid, "ExtruedTriToSolid: 20,000 triangles");

}  // namespace
}  // namespace geoplanix::bench
