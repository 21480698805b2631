// Terrain networks for the benchmarks, made directly rather than triangulated.
#pragma once

#include <filesystem>
#include <fstream>

#include "geometry/coords.h"
#include "support/ground.h"
#include "text/numbers.h"
#include "tin/triangulation.h"

namespace geoplanix::bench {

/// Cells of a square grid on the hills, each cut into two triangles.
inline TinCollection HillNetwork(int cells, double spacing, const PointCoords& origin = {}) {
  const PointList corners = test::GridPoints(cells + 1, spacing, origin);
  const auto at = [&](int row, int column) { return corners[row * (cells + 1) + column]; };
  TinCollection network;
  network.reserve(2 * static_cast<std::size_t>(cells) * cells);
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      const PointCoords a = at(row, column), b = at(row, column + 1);
      const PointCoords c = at(row + 1, column + 1), d = at(row + 1, column);
      network.push_back({a, b, c});
      network.push_back({a, c, d});
    }
  }
  return network;
}

/// The network of a survey of `points` random points over a square site, triangulated as the user
/// would: the real case beside a grid, whose coordinates are short numbers and whose triangles
/// come row by row.
inline TinCollection SurveyNetwork(std::size_t points, double side, unsigned seed,
                                   const PointCoords& origin = test::kSurveyOrigin) {
  return TriangulatePoints(test::RandomPoints(points, side, seed, origin));
}

/// Writes a triangle-network file that reads back bit for bit.
inline void WriteTinFile(const std::filesystem::path& path, const TinCollection& network) {
  std::string text;
  for (const TriangleCoords& t : network) {
    for (const PointCoords& p : t) {
      for (const double number : {p.x, p.y, p.z}) text += ExactText(number) + "\r\n";
    }
  }
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace geoplanix::bench
