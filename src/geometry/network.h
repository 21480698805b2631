// Operations on a triangle network held as coordinates. Neighbours are known only by the
// vertices that they share; the topology is decided with the exact tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/coords.h"

namespace geoplanix {

/// X and Y each differ by less than the kernel's point tolerance.
bool SamePoint(const PointCoords& p, const PointCoords& q);

/// The edges p1-p2 and q1-q2 have the same ends, in either direction.
bool SameEdge(const PointCoords& p1, const PointCoords& p2, const PointCoords& q1,
              const PointCoords& q2);

/// An edge by the exact plan coordinates of its ends, the same in either direction: the key of
/// the tables that find neighbours without a scan.
using EdgeKey = std::pair<std::pair<double, double>, std::pair<double, double>>;
EdgeKey EdgeKeyOf(const PointCoords& p, const PointCoords& q);

/// The edges of a triangle, in the order in which every search tries them.
enum class EdgeName { kAB, kBC, kAC };

/// The ends of an edge of a triangle, as vertex positions 0 to 2: AB (0, 1), BC (1, 2), AC (0, 2).
std::array<int, 2> EdgeEnds(EdgeName edge);

/// The vertex opposite an edge: C for AB, A for BC, B for AC.
int OppositeVertex(EdgeName edge);

/// The first edge of `t`, in the order AB, BC, AC, that p1-p2 is by `SameEdge`; none otherwise.
std::optional<EdgeName> EdgeNameInTriangle(const PointCoords& p1, const PointCoords& p2,
                                           const TriangleCoords& t);

/// The first edge of `t1`, in the order AB, BC, AC, that `t2` also has; none when they share
/// none. A triangle shares AB with itself.
std::optional<EdgeName> SharedEdgeName(const TriangleCoords& t1, const TriangleCoords& t2);

/// The vertex of `t` that `p` is by `SamePoint`, from 0; the last one where several are.
std::optional<int> VertexNumber(const PointCoords& p, const TriangleCoords& t);

/// The end of the edge e1-e2 that `p` is by `SamePoint`: 1 for e2, which wins, 0 for e1.
std::optional<int> EdgeEndNumber(const PointCoords& p, const PointCoords& e1,
                                 const PointCoords& e2);

/// The positions of the first two triangles that have the edge p-q, lower first; none when fewer
/// than two have it.
std::optional<std::array<std::size_t, 2>> TrianglesOfEdge(const TinCollection& network,
                                                          const PointCoords& p,
                                                          const PointCoords& q);

/// True when some triangle meets the segment at exactly two distinct points of its outline, so
/// that the segment passes through it. Running along edges or touching vertices crosses nothing.
bool SegmentCrossesNetwork(const PointCoords& s1, const PointCoords& s2,
                           const TinCollection& network);

/// Replaces two triangles that share an edge and form a strictly convex quadrilateral by the two
/// on its other diagonal, which is the first edge of both. False, and both unchanged, otherwise.
bool SwapDiagonal(TriangleCoords& first, TriangleCoords& second);

/// A network prepared for many flips: the triangles of an edge, by `SameEdge`, are found through
/// a table of edges by the cells of their ends, not by a scan. Its order is that of
/// `LegalizeEdges`: triangles flipped away leave their places, and new ones come at the end.
class FlippableNetwork {
 public:
  explicit FlippableNetwork(TinCollection network);

  /// What `LegalizeEdges` does.
  void Legalize(const PointCoords& p, const PointCoords& q);

  /// What `LegalizeAllEdges` does.
  void LegalizeAll();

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
  /// The triangles filed under one key: mostly those of one edge, and more than four only where
  /// vertices lie closer together than the cells.
  struct Users {
    std::array<std::uint32_t, 4> at{};
    std::uint32_t count = 0;
    std::unique_ptr<std::vector<std::uint32_t>> more;  ///< Seldom any: kept small.
    void Add(std::uint32_t k);
    void Remove(std::uint32_t k);
    template <class Visit>
    void ForEach(Visit visit) const {
      for (std::uint32_t u = 0; u < count; ++u) visit(at[u]);
      if (more) std::ranges::for_each(*more, visit);
    }
  };
  /// Users by key in one array with open addressing, so that a look-up mostly reads one slot.
  class EdgeTable {
   public:
    void Reserve(std::size_t keys);
    /// Made empty where it is missing.
    Users& At(const Key& key);
    const Users* Find(const Key& key) const;

   private:
    struct Slot {
      Key key{};
      Users users;
      bool used = false;
    };
    /// Where the key is, or would go.
    std::size_t SlotOf(const Key& key) const;
    void Rehash(std::size_t slots);
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
  };
  void Index(std::size_t k);
  /// The triangles that have the edge p-q by `SameEdge`, as they were made; some may come twice.
  template <class Visit>
  void ForEachUser(const PointCoords& p, const PointCoords& q, Visit visit) const;
  /// The positions from `from` on, but `a`, of the triangles that share an edge with `ta`, each
  /// with the first edge of `ta` that it has, in ascending order.
  std::vector<std::pair<std::size_t, EdgeName>> PairsOf(const TriangleCoords& ta, std::size_t a,
                                                        std::size_t from) const;
  /// Counts the one made `k`-th, the last made, as in.
  void Count(std::size_t k);
  /// How many of the first `k` made are still in.
  std::size_t Before(std::size_t k) const;
  /// The position of the one made `k`-th among those in.
  std::size_t PositionOf(std::size_t k) const;
  /// The one made that stands at `position`.
  std::size_t AtPosition(std::size_t position) const;

  std::size_t given_;
  TinCollection triangles_;
  std::vector<bool> alive_;
  std::vector<std::size_t> alive_sums_;  ///< To find positions among those still in.
  EdgeTable edges_;
};

/// Restores the empty-circle property about the edge p-q by flipping edges, each flip replacing
/// two triangles by two appended at the end. Flips only where the vertex beyond the edge lies
/// strictly inside the circle, by the exact test, and always ends.
void LegalizeEdges(TinCollection& network, const PointCoords& p, const PointCoords& q);

/// `LegalizeEdges` from each edge that a triangle shares with another, visiting the positions in
/// order as the flips move the triangles, so that the result is that of the plain double scan
/// over all pairs of positions; the triangle at a position is read once, before its pairs.
void LegalizeAllEdges(TinCollection& network);

/// The triangles that have `vertex` by `SamePoint`, in network order.
TinCollection TrianglesAtVertex(const PointCoords& vertex, const TinCollection& network);

/// The first edge through `current` among the triangles of `fan`, in fan order and then AB, BC,
/// AC, that no other triangle of the fan has and that is not the edge previous-current (when the
/// two differ). Its ends stand in the triangle's order. None when no edge qualifies.
std::optional<EdgeCoords> NextBoundaryEdge(const PointCoords& previous, const PointCoords& current,
                                           const TinCollection& fan);

/// The outer outline, from the vertex with the smallest X, closed by repeating its first point:
/// at each vertex, by `SamePoint`, the next edge of its fan by `NextBoundaryEdge`, or the last
/// one again where none leads on, for at most twice as many steps as there are triangles. Empty
/// for an empty network.
PointList TraceNetworkBoundary(const TinCollection& network);

}  // namespace geoplanix
