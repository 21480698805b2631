// What every triangle network must be, whatever was done to it.
#pragma once

#include <string>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix::test {

struct NetworkShape {
  double area = 0;   ///< In plan.
  int outlines = 0;  ///< Closed loops of edges with a triangle on one side only.
  /// Flat triangles, overlaps, edges shared by three, two corners within the kernel's point
  /// tolerance that are not one.
  std::vector<std::string> faults;
};

/// Looks at the network with the exact tests. Fast enough for 100,000 triangles.
NetworkShape Inspect(const TinCollection& network);

/// The distinct points in plan that are no vertex of the network.
PointList MissingVertices(const TinCollection& network, const PointList& points);

/// True when every vertex of `after` lies on the surface of `before`, within `tolerance` in height.
bool KeepsSurface(const TinCollection& before, const TinCollection& after, double tolerance);

}  // namespace geoplanix::test
