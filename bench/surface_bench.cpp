// The surface commands, each run whole through the console on the workbench drawing.
#include "measure.h"
#include "networks.h"
#include "support/ground.h"
#include "support/job.h"

namespace geoplanix::bench {
namespace {

void Contours(benchmark::State& state) {
  test::Job job;
  job.Draw(HillNetwork(1000, 0.5));  // 2,000,000 triangles, 80 m to 120 m: 39 levels at 1 m.
  Measure(state, {2.5}, [&] { job.Run("GC_DengGaoXian\nall\n\n1\n"); });
}
GEOPLANIX_BENCHMARK(Contours, "GC_DengGaoXian: 39 levels on 2,000,000 triangles");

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
