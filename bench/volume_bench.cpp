// Cut and fill between two surveys of one site, run whole through the console.
#include "measure.h"
#include "networks.h"
#include "support/job.h"

namespace geoplanix::bench {
namespace {

/// The first period from its network file and the second picked on screen, as users give them.
/// Two surveys of 100,000 points of their own overlay into some 15 pieces a triangle, as their
/// surfaces cross all over: 3,000,000 pieces, and a listing of 850 MB.
void IndependentSurveys(benchmark::State& state) {
  test::Job job;
  WriteTinFile(job.Path("first.sjw"), SurveyNetwork(100'000, 1000, 11));
  job.Run("layer 二期\n");
  job.Draw(SurveyNetwork(100'000, 1000, 12));
  Measure(state, {4, 1024}, [&] { job.Run("GC_DTM_TiJi\n2\nfirst.sjw\n1\nlayer 二期\n\n"); });
}
GEOPLANIX_BENCHMARK(IndependentSurveys, "GC_DTM_TiJi: two independent surveys of 100,000 points");

/// The kind case: a grid against the same grid moved by 1 m, which overlays into few pieces.
void ShiftedGrids(benchmark::State& state) {
  test::Job job;
  WriteTinFile(job.Path("first.sjw"), HillNetwork(316, 3, test::kSurveyOrigin));
  TinCollection second =
      HillNetwork(316, 3, {test::kSurveyOrigin.x + 1, test::kSurveyOrigin.y + 1});
  for (TriangleCoords& t : second) {
    for (PointCoords& p : t) p.z = 95 + (p.x - test::kSurveyOrigin.x) * 0.01;
  }
  WriteTinFile(job.Path("second.sjw"), second);
  Measure(state, {4, 1024}, [&] { job.Run("GC_DTM_TiJi\n2\nfirst.sjw\n2\nsecond.sjw\n"); });
}
GEOPLANIX_BENCHMARK(ShiftedGrids, "GC_DTM_TiJi: a grid of 200,000 triangles and it moved 1 m");

}  // namespace
}  // namespace geoplanix::bench
