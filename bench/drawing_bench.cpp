// Saving and opening a drawing of a large terrain network at survey coordinates.
#include <filesystem>

#include "measure.h"
#include "networks.h"
#include "support/job.h"

namespace geoplanix::bench {
namespace {

/// 199,712 triangles, 3 m apart.
TinCollection SiteNetwork() { return HillNetwork(316, 3, test::kSurveyOrigin); }

// The drawing is made before `Measure`, so the clock covers the command alone. `{3}` asks for at
// most 3 T and sets no target for memory.
void Save(benchmark::State& state) {
  test::Job job;
  job.Draw(SiteNetwork());
  Measure(state, {3}, [&] { job.Run("save site.dxf\n"); });
}

void Open(benchmark::State& state) {
  test::Job job;
  {
    // This job ends with the inner block, so it does not stand beside the timed one while the copy
    // is opened.
    test::Job saving;
    saving.Draw(SiteNetwork());
    const test::Outcome saved = saving.Try("save site.dxf\n");
    if (saved.status != 0) {
      state.SkipWithError(("no drawing to open: " + saved.errors).c_str());
      return;
    }
    std::filesystem::copy_file(saving.Path("site.dxf"), job.Path("site.dxf"));
  }
  Measure(state, {3}, [&] { job.Run("open site.dxf\n"); });
  // An opening that loses or repeats triangles is reported as a failure, however fast: both counts
  // must be 2 × 316² = 199,712.
  if (job.Triangles().size() != SiteNetwork().size()) {
    state.SkipWithError("the opened drawing does not hold every triangle");
  }
}

}  // namespace

GEOPLANIX_BENCHMARK(Save, "save: a drawing of 200,000 triangles");
GEOPLANIX_BENCHMARK(Open, "open: a drawing of 200,000 triangles");

}  // namespace geoplanix::bench
