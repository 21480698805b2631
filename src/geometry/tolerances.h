// The tolerances of the geometry kernel. All are compared strictly.
#pragma once

namespace geoplanix::tolerance {

/// No coordinate of a data file lies farther from 0 than this, in drawing units: far above any
/// survey grid (false northings and zone numbers stay below 1e8), and near enough that 15
/// significant digits still hold a hundredth of `kSamePoint` and every product of the exact tests
/// stays finite.
inline constexpr double kFarthestCoordinate = 1e9;

/// Two points are the same point when x and y each differ by less than this.
inline constexpr double kSamePoint = 1e-5;

/// Two crossings of one triangle are the same when x and y differ by less than these.
inline constexpr double kSameCrossingX = 1e-5;
inline constexpr double kSameCrossingY = 1e-6;

/// Two crossed triangles are neighbours when crossing points of theirs differ by less than this
/// in x and in y: the passes of edge forcing swap them.
inline constexpr double kNeighbourCrossing = 1e-4;

// Cross products, in square drawing units.
inline constexpr double kParallel = 1e-7;     ///< Two directions are parallel.
inline constexpr double kAlongEdge = 1e-6;    ///< The end of a segment lies on an edge's line.
inline constexpr double kPointOnLine = 1e-5;  ///< A vertex or a point lies on a line.

/// An angle is 0 when the product of its sides is less than this,
inline constexpr double kSideProduct = 1e-8;
/// or when its cosine is this near to 1.
inline constexpr double kZeroAngleCosine = 1e-7;

/// Degrees: an outline that turns less than this about a point does not enclose it.
inline constexpr double kWinding = 1e-5;

}  // namespace geoplanix::tolerance
