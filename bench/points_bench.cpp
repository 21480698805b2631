// Survey point commands on a million points.
#include <cmath>

#include "measure.h"
#include "support/ground.h"
#include "support/job.h"

namespace geoplanix::bench {
namespace {

constexpr std::size_t kMillion = 1'000'000;
constexpr double kSide = 2000;

// Made on the first call and then shared by the benchmarks of this process. They call it while
// setting the scene, so its cost stays out of the timings.
const PointList& SitePoints() {
  static const PointList points = test::RandomPoints(kMillion, kSide, 42, test::kSurveyOrigin);
  return points;
}

/// A closed star of 100 vertices over the middle of the site, as a console line.
std::string StarBoundary() {
  PointList star;
  for (int i = 0; i < 100; ++i) {
    const double angle = i * 2 * 3.14159265358979 / 100;
    // Radii of 960 and 600 take turns, which gives 50 tips. The outer ones stay within the 2,000 m
    // site, from 40 to 1,960 on each axis.
    const double radius = kSide * (i % 2 == 0 ? 0.48 : 0.3);
    star.push_back({test::kSurveyOrigin.x + kSide / 2 + radius * std::cos(angle),
                    test::kSurveyOrigin.y + kSide / 2 + radius * std::sin(angle)});
  }
  return test::Pline(star, true);
}

/// Where a pick takes the star: its first vertex.
std::string StarPick() {
  // Vertex 0 has angle 0 and radius 960, so it lies at (1960, 1000) from the origin. A change of
  // the star's centre, outer radius or starting angle must be made here too, or the pick misses
  // the vertex.
  return test::Typed(
      {test::kSurveyOrigin.x + kSide / 2 + kSide * 0.48, test::kSurveyOrigin.y + kSide / 2});
}

/// A job whose drawing has a marker at every site point and the star.
std::unique_ptr<test::Job> MarkedSite() {
  // Each call fills a new job, so what a command does to one drawing cannot reach the next
  // benchmark. The markers go straight into model space, as a million console lines would only
  // slow the preparation.
  auto job = std::make_unique<test::Job>();
  workbench::Drawing& drawing = job->Drawing();
  const acad::Block& marker = drawing.AddBlock("Blpoint");
  for (const PointCoords& p : SitePoints()) drawing.ModelSpace().InsertBlock(marker, p);
  job->Run(StarBoundary());
  return job;
}

// The script arrives as finished text, so building it is not timed. An exception from the job
// reaches `Measure`, which reports the benchmark as failed.
void RunScript(benchmark::State& state, test::Job& job, Target target, const std::string& script) {
  Measure(state, target, [&] { job.Run(script); });
}

void PlotElevations(benchmark::State& state) {
  test::Job job;
  job.WritePoints("site.dat", SitePoints());
  RunScript(state, job, {3}, "GCZanGaoCeng\n1\nsite.dat\n");
}

void DeleteInsideBoundary(benchmark::State& state) {
  const auto job = MarkedSite();
  RunScript(state, *job, {3}, "GC_DelPoint\n" + StarPick() + "\n\nclick CommandButton1\n");
}

void ExportInsideBoundary(benchmark::State& state) {
  const auto job = MarkedSite();
  RunScript(state, *job, {3},
            "GC_SecltPoint\n" + StarPick() + "\n\nclick CommandButton1\ninside.dat\n");
}

// The points come from the file, so the drawing holds the star alone and no markers.
void ReportOffsets(benchmark::State& state) {
  test::Job job;
  job.WritePoints("site.dat", SitePoints());
  job.Run(StarBoundary());
  RunScript(state, job, {8}, "GC_PianCa\nsite.dat\n1\n" + StarPick() + "\n\n");
}

// Here the same million points are both in the drawing, as markers, and in the input file. The
// script names the output before the input.
void FilterFile(benchmark::State& state) {
  const auto job = MarkedSite();
  job->WritePoints("site.dat", SitePoints());
  RunScript(state, *job, {8},
            "FileCompare\n" + StarPick() + "\n\nclick CommandButton1\nout.dat\nsite.dat\n");
}

GEOPLANIX_BENCHMARK(PlotElevations, "GCZanGaoCeng, 1,000,000 points");
GEOPLANIX_BENCHMARK(DeleteInsideBoundary, "GC_DelPoint, 1,000,000 points, 100 vertices");
GEOPLANIX_BENCHMARK(ExportInsideBoundary, "GC_SecltPoint, 1,000,000 points, 100 vertices");
GEOPLANIX_BENCHMARK(ReportOffsets, "GC_PianCa, 1,000,000 points, 100 vertices");
GEOPLANIX_BENCHMARK(FilterFile, "FileCompare, 1,000,000 points, 100 vertices");

}  // namespace
}  // namespace geoplanix::bench
