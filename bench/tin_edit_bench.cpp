/*
 * Times edits of terrain networks through console commands, from a single point to the merging of
 * two networks. Most benchmarks start from a new `Site`, since an edit changes the drawing and
 * must not affect the next measurement. Lines that a command needs are drawn beforehand on a layer
 * of their own, by which the timed script then selects them. Building and drawing the networks is
 * never timed.
 */
#include "measure.h"
#include "support/ground.h"
#include "support/job.h"
#include "tin/triangulation.h"

namespace geoplanix::bench {
namespace {

constexpr std::size_t kPoints = 100'000;  // about 200,000 triangles
constexpr double kSide = 1000;

/// A drawing with one network of about 200,000 triangles, and its points.
struct Site {
  Site() : points(test::RandomPoints(kPoints, kSide, 31, test::kSurveyOrigin)) {
    job.Draw(TriangulatePoints(points));
  }
  // Takes metres east and north of the site's south-west corner, so scripts need not repeat the
  // survey origin.
  PointCoords At(double east, double north) const {
    return {test::kSurveyOrigin.x + east, test::kSurveyOrigin.y + north};
  }
  PointList points;
  test::Job job;
};

/// A line of 100 segments across the site, through network vertices.
PointList Across(const PointList& points) {
  PointList line;
  // 101 vertices make 100 segments. The highest index is 9,700, within the 100,000 points.
  for (std::size_t k = 0; k <= 100; ++k) line.push_back(points[k * 97]);
  // In order of x the line runs from west to east without turning back. In the random order of the
  // points it would cross itself many times.
  std::ranges::sort(line, [](const PointCoords& a, const PointCoords& b) { return a.x < b.x; });
  return line;
}

void Insertion(benchmark::State& state) {
  Site site;
  // The typed position is completed with ",7", its third coordinate.
  const std::string script = "InsPointExtend\n1\n" + test::Typed(site.At(500.25, 499.75)) + ",7\n";
  Measure(state, {0.5}, [&] { site.job.Run(script); });
}

void Deletion(benchmark::State& state) {
  Site site;
  // The pick is a point from which the network was built, so it falls on a vertex and not inside a
  // triangle.
  const std::string script = "DelPointInTrangleNet\n2\n" + test::Typed(site.points[500]) + "\n";
  Measure(state, {0.5}, [&] { site.job.Run(script); });
}

void TerrainLine(benchmark::State& state) {
  Site site;
  // The layer is set before the line is drawn, so that the line lands on it, and then put back to
  // 0. Without this the timed selection by layer would not find the line.
  site.job.Run("layer 地形线\n" + test::Pline(Across(site.points)) + "layer 0\n");
  Measure(state, {1}, [&] { site.job.Run("YuSuTriangle\nlayer 地形线\n\n"); });
}

void Split(benchmark::State& state) {
  Site site;
  PointList line;
  // x runs from -5 to 1,005, beyond both sides of the 1,000 m site, so the line crosses the whole
  // network. y swings between 100 and 500.
  for (int k = 0; k <= 100; ++k)
    line.push_back(site.At(-5 + k * 10.1, 300 + 200 * std::sin(k / 9.0)));
  site.job.Run("layer 分界\n" + test::Pline(line) + "layer 0\n");
  Measure(state, {1}, [&] { site.job.Run("DivisionTriangleNet\nlayer 分界\n\n"); });
}

void Outline(benchmark::State& state) {
  Site site;
  Measure(state, {1}, [&] { site.job.Run("TriNetBoundary\nall\n\n"); });
}

void Merge(benchmark::State& state) {
  test::Job job;
  job.Draw(TriangulatePoints(test::RandomPoints(kPoints, kSide, 32, test::kSurveyOrigin)));
  // The second site starts 50 m east of the first one's edge, so the two networks lie apart with a
  // gap between them. Its seed differs too, so it is not a shifted copy.
  job.Draw(TriangulatePoints(test::RandomPoints(
      kPoints, kSide, 33, {test::kSurveyOrigin.x + kSide + 50, test::kSurveyOrigin.y})));
  Measure(state, {4}, [&] { job.Run("CoalitionTriangleNet\nall\n\n"); });
}

}  // namespace

GEOPLANIX_BENCHMARK(Insertion, "InsPointExtend, one point into 200,000 triangles");
GEOPLANIX_BENCHMARK(Deletion, "DelPointInTrangleNet, one vertex of 200,000 triangles");
GEOPLANIX_BENCHMARK(TerrainLine, "YuSuTriangle, 100 segments over 200,000 triangles");
GEOPLANIX_BENCHMARK(Split, "DivisionTriangleNet, 100 segments over 200,000 triangles");
GEOPLANIX_BENCHMARK(Outline, "TriNetBoundary, 200,000 triangles");
GEOPLANIX_BENCHMARK(Merge, "CoalitionTriangleNet, two networks of 200,000 triangles");

}  // namespace geoplanix::bench
