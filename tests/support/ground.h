// Made-up ground for tests and benchmarks. The same seed always gives the same points.
#pragma once

#include <cmath>
#include <random>

#include "geometry/coords.h"

namespace geoplanix::test {

/// Where real surveys lie, and naive formulas lose their millimetres.
inline constexpr PointCoords kSurveyOrigin{38500000, 3400000};

/// Whatever holds near the origin must hold at survey coordinates too.
inline constexpr std::array<PointCoords, 2> kOrigins = {PointCoords{}, kSurveyOrigin};

/// Rolling ground between 80 and 120, by the distances from the site's corner.
inline double HillElevation(double east, double north) {
  return 100 + 12 * std::sin(east / 70) * std::cos(north / 55) + 8 * std::sin((east + north) / 130);
}

/// Points scattered over a square site of the hills.
inline PointList RandomPoints(std::size_t count, double side, unsigned seed,
                              const PointCoords& origin = {}) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> offset(0, side);
  PointList points(count);
  for (PointCoords& p : points) {
    const double east = offset(random);
    const double north = offset(random);
    p = {origin.x + east, origin.y + north, HillElevation(east, north)};
  }
  return points;
}

/// A square grid on the hills, row by row from the south-west.
inline PointList GridPoints(int per_side, double spacing, const PointCoords& origin = {}) {
  PointList points;
  for (int row = 0; row < per_side; ++row) {
    for (int column = 0; column < per_side; ++column) {
      const double east = column * spacing;
      const double north = row * spacing;
      points.push_back({origin.x + east, origin.y + north, HillElevation(east, north)});
    }
  }
  return points;
}

}  // namespace geoplanix::test
