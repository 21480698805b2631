// The Delaunay triangulation of points in plan, by exact tests: the open circle of every triangle
// holds none of the points. Each triangle is three half-edges, counter-clockwise; beyond each
// outline edge lies a triangle whose third corner is a vertex at infinity, so that every
// half-edge has a twin.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

class Delaunay {
 public:
  /// The vertex at infinity, the third corner of the triangles beyond the outline.
  static constexpr std::int32_t kInfinite = -1;

  /// Triangulates the points of `points` at the positions `taken`. Of points at one place in
  /// plan, the first taken is the vertex. Points that follow each other in `taken` should lie
  /// near each other: each is sought from the last.
  Delaunay(std::span<const PointCoords> points, std::span<const std::int32_t> taken);

  /// False when the points taken lie on one line, or some lie too far out for exact tests
  /// (beyond 1e70): then there are no triangles.
  bool HasTriangles() const { return !origin_.empty(); }

  /// Half-edges 3t, 3t + 1 and 3t + 2 make the triangle t, those beyond the outline included.
  std::int32_t HalfEdgeCount() const { return static_cast<std::int32_t>(origin_.size()); }

  /// The points taken that repeat a vertex in plan, each with that vertex.
  struct Copy {
    std::int32_t point;
    std::int32_t vertex;
  };
  const std::vector<Copy>& Copies() const { return copies_; }

  /// The half-edge from `a` to `b`, or -1 when they are not joined.
  std::int32_t Edge(std::int32_t a, std::int32_t b) const;

  /// A half-edge that starts at `vertex`, or -1 when the vertex was not taken or repeats one.
  std::int32_t EdgeFrom(std::int32_t vertex) const { return edge_from_[vertex]; }

  std::int32_t Origin(std::int32_t edge) const { return origin_[edge]; }
  std::int32_t Target(std::int32_t edge) const { return origin_[Next(edge)]; }
  /// The corner of the edge's triangle that is not on the edge.
  std::int32_t Apex(std::int32_t edge) const { return origin_[Previous(edge)]; }
  std::int32_t Twin(std::int32_t edge) const { return twin_[edge]; }

  static std::int32_t Next(std::int32_t edge) { return edge % 3 == 2 ? edge - 2 : edge + 1; }
  static std::int32_t Previous(std::int32_t edge) { return edge % 3 == 0 ? edge + 2 : edge - 1; }

  /// Calls `visit(edge)` for each half-edge that starts at `vertex`, once round it.
  template <class Visit>
  void AroundVertex(std::int32_t vertex, const Visit& visit) const {
    const std::int32_t first = edge_from_[vertex];
    if (first < 0) return;
    std::int32_t edge = first;
    do {
      visit(edge);
      edge = twin_[Previous(edge)];
    } while (edge != first);
  }

 private:
  void Start(std::int32_t a, std::int32_t b, std::int32_t c);
  bool Insert(std::int32_t point);
  std::int32_t Locate(const PointCoords& p) const;
  bool InConflict(std::int32_t triangle, const PointCoords& p) const;
  std::int32_t NewTriangle(std::int32_t a = kInfinite, std::int32_t b = kInfinite,
                           std::int32_t c = kInfinite);
  bool IsFinite(std::int32_t triangle) const {
    return (origin_[3 * triangle] | origin_[3 * triangle + 1] | origin_[3 * triangle + 2]) >= 0;
  }
  const PointCoords& At(std::int32_t vertex) const { return points_[vertex]; }

  std::span<const PointCoords> points_;
  std::vector<std::int32_t> origin_;     ///< Of each half-edge: the vertex it starts at.
  std::vector<std::int32_t> twin_;       ///< Of each half-edge: the one that runs back along it.
  std::vector<std::int32_t> edge_from_;  ///< Of each vertex.
  std::vector<Copy> copies_;
  std::int32_t last_ = 0;  ///< A triangle of the last insertion, where the next search starts.

  // Scratch of one insertion.
  std::vector<std::uint32_t> mark_;  ///< Of each triangle.
  std::uint32_t stamp_ = 0;
  std::vector<std::int32_t> cavity_;
  struct RimEdge {
    std::int32_t from, to;
    std::int32_t outside;  ///< The half-edge beyond, which stays.
  };
  std::vector<RimEdge> rim_;          ///< The outline of the cavity, counter-clockwise round it.
  std::vector<std::int32_t> fan_at_;  ///< Of each vertex v on the rim, at v + 1: its new triangle.
};

}  // namespace geoplanix
