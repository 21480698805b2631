// Small triangle networks for the tests of this folder.
#pragma once

#include <functional>
#include <random>

#include "geometry/coords.h"

namespace geoplanix::test {

using Ground = std::function<double(double east, double north)>;

/// Cells of a square grid, each cut into two triangles, with the inner corners moved at random
/// by up to a quarter of the spacing, so that the network stays sound.
inline TinCollection GridNetwork(int cells, double spacing, const PointCoords& origin,
                                 const Ground& ground, unsigned seed = 0) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> shift(-spacing / 4, spacing / 4);
  std::vector<PointCoords> corners;
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      const bool inner = seed != 0 && row > 0 && column > 0 && row < cells && column < cells;
      const double east = column * spacing + (inner ? shift(random) : 0);
      const double north = row * spacing + (inner ? shift(random) : 0);
      corners.push_back({origin.x + east, origin.y + north, ground(east, north)});
    }
  }
  const auto at = [&](int row, int column) { return corners[row * (cells + 1) + column]; };
  TinCollection network;
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      const PointCoords a = at(row, column), b = at(row, column + 1);
      const PointCoords c = at(row + 1, column + 1), d = at(row + 1, column);
      if ((row + column) % 2 == 0) {
        network.push_back({a, b, c});
        network.push_back({a, c, d});
      } else {
        network.push_back({a, b, d});
        network.push_back({b, c, d});
      }
    }
  }
  return network;
}

}  // namespace geoplanix::test
