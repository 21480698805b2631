/*
 * Times CGAL's Delaunay triangulation of a million generated points and gives one figure in
 * seconds, which stays the same for the whole process.
 */
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <chrono>

#include "measure.h"
#include "support/ground.h"

namespace geoplanix::bench {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;

double TimeDelaunay() {
  std::vector<Kernel::Point_2> points;
  for (const PointCoords& p : test::RandomPoints(1'000'000, 1000, 1)) points.emplace_back(p.x, p.y);
  // The clock starts once the points are converted, so making them is not timed.
  const auto start = std::chrono::steady_clock::now();
  const CGAL::Delaunay_triangulation_2<Kernel> triangulation(points.begin(), points.end());
  benchmark::DoNotOptimize(triangulation.number_of_faces());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double Yardstick() {
  // The smaller of two runs drops a delay that hit just one; being static, both run only at the
  // first call.
  static const double seconds = std::min(TimeDelaunay(), TimeDelaunay());
  return seconds;
}

}  // namespace geoplanix::bench
