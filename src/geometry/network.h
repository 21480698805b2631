// Operations on a triangle network held as coordinates. Neighbours are known only by the
// vertices that they share; the topology is decided with the exact tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// X and Y each differ by less than the kernel's point tolerance.
bool SamePoint(const PointCoords& p, const PointCoords& q);

/// The edges p1-p2 and q1-q2 have the same ends, in either direction.
bool SameEdge(const PointCoords& p1, const PointCoords& p2, const PointCoords& q1,
              const PointCoords& q2);

/// Replaces two triangles that share an edge and form a strictly convex quadrilateral by the two
/// on its other diagonal, which is the first edge of both. False, and both unchanged, otherwise.
bool SwapDiagonal(TriangleCoords& first, TriangleCoords& second);

/// A network prepared for many flips: the triangles of an edge are found through a table of
/// edges by their exact ends, not by a scan. Its order is that of `LegalizeEdges`: triangles
/// flipped away leave their places, and new ones come at the end.
class FlippableNetwork {
 public:
  explicit FlippableNetwork(TinCollection network);

  /// What `LegalizeEdges` does.
  void Legalize(const PointCoords& p, const PointCoords& q);

  /// Takes out the triangle at position `k` of all that were ever in it.
  void Remove(std::size_t k);
  void Append(const TriangleCoords& triangle);

  /// The positions, among those it was made with, of the triangles taken out since.
  std::vector<std::size_t> Removed() const;
  /// The triangles added since it was made that are still in it, in order.
  TinCollection Added() const;

  TinCollection Take() &&;

 private:
  using Key = std::array<double, 4>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  /// The triangles of an edge; more than four make no network, and the rest are not kept.
  struct Users {
    std::array<std::uint32_t, 4> at{};
    std::uint32_t count = 0;
  };
  static Key KeyOf(const PointCoords& p, const PointCoords& q);
  void Index(std::size_t k);

  std::size_t given_;
  TinCollection triangles_;
  std::vector<bool> alive_;
  std::unordered_map<Key, Users, KeyHash> edges_;
};

/// Restores the empty-circle property about the edge p-q by flipping edges, each flip replacing
/// two triangles by two appended at the end. Flips only where the vertex beyond the edge lies
/// strictly inside the circle, by the exact test, and always ends.
void LegalizeEdges(TinCollection& network, const PointCoords& p, const PointCoords& q);

/// The outer outline, from the vertex with the smallest X, closed by repeating its first point.
/// Empty for an empty network.
PointList TraceNetworkBoundary(const TinCollection& network);

}  // namespace geoplanix
