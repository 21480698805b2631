/*
 * Times two edge-flipping steps on networks of about 200,000 triangles, called directly and not
 * through a console command. Each benchmark builds its network before the clock starts, then hands
 * it to the kernel function to change in place. The work is therefore timed once, as a second run
 * would start from a network already changed.
 */
#include "geometry/edge_forcing.h"
#include "geometry/network.h"
#include "measure.h"
#include "support/ground.h"
#include "surface/networks.h"
#include "tin/triangulation.h"

namespace geoplanix::bench {
namespace {

void LegalizeWhole(benchmark::State& state) {
  // About 200,000 triangles whose corners moved at random, so that many edges want flipping.
  TinCollection network = test::GridNetwork(
      316, 3, test::kSurveyOrigin, [](double, double) { return 100.0; }, 41);
  Measure(state, {1}, [&] { LegalizeAllEdges(network); });
}

void ForceSegments(benchmark::State& state) {
  const PointList points = test::RandomPoints(100'000, 1000, 31, test::kSurveyOrigin);
  TinCollection network = TriangulatePoints(points);
  Measure(state, {1}, [&] {
    // The indices stay below 9,604, well inside the list, and the two ends are never the same
    // entry, since 97k = 89k + 5 has no whole solution.
    for (std::size_t k = 0; k < 100; ++k)
      ForceEdgeBySwaps(points[k * 97], points[k * 89 + 5], network);
  });
}

}  // namespace

GEOPLANIX_BENCHMARK(LegalizeWhole, "LegalizeAllEdges, 200,000 triangles of a shaken grid");
GEOPLANIX_BENCHMARK(ForceSegments, "ForceEdgeBySwaps, 100 segments over 200,000 triangles");

}  // namespace geoplanix::bench
