/*
 * Times the triangulation of a million points in layouts that strain it differently: random,
 * gridded, strung along a road, clustered, nearly straight and on a circle. Each layout is built
 * as a list first and passed to one shared helper, which times `TriangulatePoints` alone. The last
 * benchmark instead runs a console command that starts from a point file. The random layouts use
 * fixed seeds, so repeated runs of one build get the same points.
 */
#include <cmath>
#include <numbers>
#include <random>

#include "measure.h"
#include "support/ground.h"
#include "support/job.h"
#include "tin/triangulation.h"

namespace geoplanix::bench {
namespace {

constexpr std::size_t kMillion = 1'000'000;

// The points advance 2 cm at a time, so a million cover 20 km of a sine curve that swings 900 m to
// either side about every 9.4 km. Each is then shifted by up to 15 m in x and in y.
PointList Corridor(std::size_t count) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> across(-15, 15);
  PointList points;
  for (std::size_t i = 0; i < count; ++i) {
    const double along = static_cast<double>(i) * 0.02;
    points.push_back({along + across(random), 900 * std::sin(along / 1500) + across(random), 50});
  }
  return points;
}

// Points come in lots of 1,000 within a 2 m square, so a count that is not a multiple of 1,000 is
// overshot: 1,500 gives 2,000. The size so far serves as the seed (0, 1000, 2000 and so on), which
// gives each cluster a seed of its own.
PointList Clusters(std::size_t count) {
  PointList points;
  std::mt19937_64 random(6);
  std::uniform_real_distribution<double> site(0, 5000);
  while (points.size() < count) {
    const PointCoords centre{site(random), site(random)};
    for (const PointCoords& p : test::RandomPoints(1000, 2, points.size(), centre))
      points.push_back(p);
  }
  return points;
}

void Triangulate(benchmark::State& state, const PointList& points, double target) {
  // The input is const and the result is dropped, so the second run repeats the same work and the
  // faster one counts.
  Measure(state, {.in_t = target, .runs = 2},
          [&] { benchmark::DoNotOptimize(TriangulatePoints(points).size()); });
}

void RandomMillion(benchmark::State& state) {
  Triangulate(state, test::RandomPoints(kMillion, 1000, 2, test::kSurveyOrigin), 2);
}
void GridMillion(benchmark::State& state) {
  Triangulate(state, test::GridPoints(1000, 5, test::kSurveyOrigin), 4);
}
void CorridorMillion(benchmark::State& state) { Triangulate(state, Corridor(kMillion), 4); }
void ClustersMillion(benchmark::State& state) { Triangulate(state, Clusters(kMillion), 4); }

/// Survey points 1 cm apart along a straight line, to millimetres: only nearly on the line.
PointList NearlyOnALine(std::size_t count) {
  // The line rises by 0.01 degrees, about 1.75 m over the 10 km of a million points. Rounding to
  // millimetres then keeps y equal for some 570 points before it steps, so the points leave the
  // true line by a fraction of a millimetre.
  const double c = std::cos(0.01 * std::numbers::pi / 180);
  const double s = std::sin(0.01 * std::numbers::pi / 180);
  const auto millimetres = [](double v) { return std::round(v * 1000) / 1000; };
  PointList points;
  for (std::size_t k = 0; k < count; ++k) {
    const double along = 0.01 * static_cast<double>(k);
    points.push_back({millimetres(test::kSurveyOrigin.x + along * c),
                      millimetres(test::kSurveyOrigin.y + along * s), 50});
  }
  return points;
}

// On one circle any four points are a tie for the Delaunay test, apart from rounding. A million
// lie about 0.6 mm apart, and as k stays below `count`, the first point is not repeated.
PointList OnACircle(std::size_t count) {
  PointList points;
  for (std::size_t k = 0; k < count; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
    points.push_back({test::kSurveyOrigin.x + 100 * std::cos(angle),
                      test::kSurveyOrigin.y + 100 * std::sin(angle), 50});
  }
  return points;
}

void LineMillion(benchmark::State& state) { Triangulate(state, NearlyOnALine(kMillion), 10); }
void CircleMillion(benchmark::State& state) { Triangulate(state, OnACircle(kMillion), 10); }

void FileToDrawing(benchmark::State& state) {
  test::Job job;
  job.WritePoints("survey.dat", test::RandomPoints(kMillion, 1000, 3, test::kSurveyOrigin));
  // The targets are 5 T and a peak of 1,024 MB.
  Measure(state, {5, 1024}, [&] { job.Run("ExtendTriangleByFile\nsurvey.dat\n2\n"); });
}

}  // namespace

GEOPLANIX_BENCHMARK(RandomMillion, "TriangulatePoints, 1,000,000 random points");
GEOPLANIX_BENCHMARK(GridMillion, "TriangulatePoints, 1,000 x 1,000 grid");
GEOPLANIX_BENCHMARK(CorridorMillion, "TriangulatePoints, 1,000,000 along a winding road");
GEOPLANIX_BENCHMARK(ClustersMillion, "TriangulatePoints, 1,000,000 in tight clusters");
GEOPLANIX_BENCHMARK(FileToDrawing, "ExtendTriangleByFile (answer 2), 1,000,000 points");
GEOPLANIX_BENCHMARK(LineMillion, "TriangulatePoints, 1,000,000 nearly on a line, 1 cm apart");
GEOPLANIX_BENCHMARK(CircleMillion, "TriangulatePoints, 1,000,000 on one circle");

}  // namespace geoplanix::bench
