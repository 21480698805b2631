// The point that the builder takes across an edge, read off the Delaunay triangulation of the
// points wherever rounding cannot change it. The triangulation gives a circle through the ends
// of the edge with no point inside and a point d beyond on it: the best point lies on that
// circle, and whatever comes next is joined to a point on it. So the neighbours of d, and of
// those that see the edge as d does, are weighed, and a point outside them can only come first
// when one of them comes within rounding of the best: then the builder searches instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geometry/delaunay.h"
#include "tin/growth_records.h"

namespace geoplanix::growth {

class MeshChoice {
 public:
  /// Over `points` in near order, where `numbers` holds the caller's number of each. Of points
  /// at one place, the mesh takes the first as its vertex.
  MeshChoice(std::span<const PointCoords> points, std::span<const std::int32_t> numbers);

  const Delaunay& Mesh() const { return mesh_; }

  /// The point beyond the edge i-j on `side` that a search of all points would find; none when
  /// the triangulation cannot tell. `strict` when the triangle on the other side is; `edge` is
  /// the half-edge from i to j, when known.
  std::optional<Apex> Best(std::int32_t i, std::int32_t j, int side, bool strict,
                           std::int32_t edge);

  /// The half-edge from a to b of the mesh's triangle with the half-edge `edge`; -1 when there
  /// is none.
  std::int32_t EdgeOf(std::int32_t edge, std::int32_t a, std::int32_t b) const;

 private:
  static constexpr std::uint8_t kSettled = 1;      ///< The far corner is plainly the best.
  static constexpr std::uint8_t kOnlyCorners = 2;  ///< No other point lies on its circle.
  static constexpr std::int32_t kNoCorner = -2;

  void MeasureVertices();
  std::vector<std::uint8_t> SettleAll() const;
  std::uint8_t Settled(std::int32_t inner) const;
  /// A point on the circle of `triangle` beyond an edge, and the edge's half-edge `inner` in
  /// that triangle, or -1 when the edge is none of its sides.
  struct Corner {
    std::int32_t point;
    std::int32_t inner;
    std::int32_t triangle;
  };
  Corner CornerOnCircle(std::int32_t i, std::int32_t j, int side, std::int32_t edge) const;
  bool OnlyCornersOnCircle(std::int32_t inner) const;
  bool OnCircle(std::int32_t triangle, std::int32_t point) const;
  bool FewOnCircle(std::int32_t triangle);

  std::span<const PointCoords> points_;
  std::span<const std::int32_t> numbers_;
  Delaunay mesh_;
  std::vector<double> nearest_;          ///< Of each vertex: see `MeasureVertices`.
  std::vector<std::uint8_t> spokes_;     ///< Of each vertex: its edges, up to 255.
  std::vector<std::uint8_t> settled_;    ///< Of each half-edge: see `Settled`.
  std::vector<Candidate> circle_;        ///< Scratch of `Best`: the points that tie with the best,
  std::vector<Candidate> next_;          ///< and their neighbours beyond the edge.
  std::vector<std::uint8_t> on_circle_;  ///< Of each triangle: see `FewOnCircle`; 0 unknown.
  std::vector<std::int32_t> scratch_triangles_;
  std::vector<std::int32_t> scratch_points_;
};

}  // namespace geoplanix::growth
