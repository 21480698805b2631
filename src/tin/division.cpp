#include "tin/division.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "geometry/intersections.h"
#include "geometry/network.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "geometry/tolerances.h"

namespace geoplanix {
namespace {

/// Where a segment meets the outline of a triangle: at one of its vertices, or inside an edge.
struct Crossing {
  PointCoords point;
  int edge = -1;  ///< Inside the edge from vertex `edge` to the next; -1 at a vertex.
};

/// The elevation of the edge u-w at `p`, a point on it, by the coordinate that changes along it.
double EdgeElevation(const PointCoords& p, const PointCoords& u, const PointCoords& w) {
  if (w.y != u.y) return u.z + (p.y - u.y) / (w.y - u.y) * (w.z - u.z);
  return u.z + (p.x - u.x) / (w.x - u.x) * (w.z - u.z);
}

/// True when `p`, which lies on the line of s-e, lies on the segment, ends included.
bool WithinSegment(const PointCoords& p, const PointCoords& s, const PointCoords& e) {
  const double along = (p.x - s.x) * (e.x - s.x) + (p.y - s.y) * (e.y - s.y);
  return EqualInPlan(p, s) || EqualInPlan(p, e) ||
         (0 <= along && along <= SquaredPlanDistance(s, e));
}

/// -1, 0 or +1 as `p` lies right of, on or left of the line from `a` to `b`: on it by the exact
/// test, or where the line passes within the kernel's point tolerance of `p`, as it does of a
/// crossing made on it before, whatever that crossing's rounding.
int Side(const PointCoords& a, const PointCoords& b, const PointCoords& p) {
  const double reach = tolerance::kSamePoint * (std::abs(b.x - a.x) + std::abs(b.y - a.y));
  return std::abs(PlanCross(a, b, p)) < reach ? 0 : Orientation(a, b, p);
}

/// True when the points turn about `centre` one way, each by less than a half turn.
bool Fan(const PointCoords& centre, std::initializer_list<PointCoords> around) {
  const int turn = Orientation(centre, around.begin()[0], around.begin()[1]);
  for (std::size_t k = 1; k < around.size(); ++k) {
    if (turn == 0 || Orientation(centre, around.begin()[k - 1], around.begin()[k]) != turn)
      return false;
  }
  return true;
}

class Divider {
 public:
  explicit Divider(std::span<const Piece> given) : pieces_(given.begin(), given.end()) {}

  void InsertVertex(const PointCoords& p) {
    made_now_ = 0;
    for (std::size_t k = 0; k < pieces_.size();) {
      const auto [a, b, c] = pieces_[k].triangle;
      const int u = Orientation(b, c, p);
      if (u == 0 || u != Orientation(c, a, p) || u != Orientation(a, b, p)) {
        ++k;
        continue;
      }
      const PointCoords v{p.x, p.y, PlaneElevation(p, pieces_[k].triangle)};
      const int color = pieces_[k].color;
      Replace(k, {{{v, a, b}}, {{v, b, c}}, {{v, a, c}}}, {color, color, color});
    }
  }

  void Cut(const PointCoords& s, const PointCoords& e) {
    crossings_.clear();
    made_now_ = 0;
    // Its own pieces have the segment along an edge, or touch it only; their corners on it are
    // rounded, so that only this keeps the segment from cutting them again.
    for (std::size_t k = 0; k < pieces_.size() - made_now_;) {
      if (!CutAt(k, s, e)) ++k;
    }
  }

  Division Result() && {
    std::ranges::sort(cut_);
    return {std::move(pieces_), std::move(cut_)};
  }

 private:
  using Key = std::pair<double, double>;

  /// Cuts the triangle at `k` where the segment passes through it. False where it stays.
  bool CutAt(std::size_t k, const PointCoords& s, const PointCoords& e) {
    const TriangleCoords t = pieces_[k].triangle;
    const std::array<int, 3> side{Side(s, e, t[0]), Side(s, e, t[1]), Side(s, e, t[2])};
    const std::vector<Crossing> crossings = Crossings(s, e, t, side);
    if (crossings.size() != 2) return false;
    const bool first_near =
        PlanDistance(crossings[0].point, s) < PlanDistance(crossings[1].point, s);
    const Crossing& near = first_near ? crossings[0] : crossings[1];
    const PointCoords& far = (first_near ? crossings[1] : crossings[0]).point;
    if (std::ranges::count(side, 0) == 1) return CutThroughVertex(k, side, near.point, far);
    return CutAcross(k, side, near, far);
  }

  /// Two pieces through the vertex on the segment, both left-coloured.
  bool CutThroughVertex(std::size_t k, const std::array<int, 3>& side, const PointCoords& n,
                        const PointCoords& f) {
    const auto& [a, b, c] = pieces_[k].triangle;
    const auto [x, y] = side[0] == 0   ? std::pair(b, c)
                        : side[1] == 0 ? std::pair(a, c)
                                       : std::pair(b, a);
    const PointCoords& v = side[0] == 0 ? a : side[1] == 0 ? b : c;
    const PointCoords& across = EqualInPlan(n, v) ? f : n;
    if (EqualInPlan(n, f) || !Fan(across, {x, v, y})) return false;
    Replace(k, {{{n, f, x}}, {{n, f, y}}}, {kLeftColor, kLeftColor});
    return true;
  }

  /// Three pieces where the segment crosses two edges: L alone on its side, then P and Q, in the
  /// order A, B, C, on the other.
  bool CutAcross(std::size_t k, const std::array<int, 3>& side, const Crossing& near,
                 const PointCoords& f) {
    const TriangleCoords t = pieces_[k].triangle;
    const PointCoords& n = near.point;
    const auto [sa, sb, sc] = side;
    const int l = sa != sb && sa != sc ? 0 : sa == sc ? 1 : 2;
    const int p = l == 0 ? 1 : 0;
    const int q = l == 2 ? 1 : 2;
    const bool l_left = side[l] > 0;
    const int near_color = l_left ? kLeftColor : kRightColor;
    const int far_color = l_left ? kRightColor : kLeftColor;
    if (EqualInPlan(n, f)) {
      // In a triangle of all but no area the crossings of two edges can round to one point, in
      // place of L for the neighbours on both edges; that triangle of no area goes.
      const int turn = Orientation(t[p], n, t[q]);
      if (turn != 0 && turn != Orientation(t[p], t[l], t[q])) return false;
      if (turn == 0) Replace(k, {}, {});
      if (turn != 0) Replace(k, {{{n, t[p], t[q]}}}, {far_color});
      return true;
    }
    // The diagonal from n goes to whichever of P and Q is not on n's edge.
    const bool to_p = near.edge == q || (near.edge + 1) % 3 == q;
    const int diagonal = to_p ? p : q;
    const int other = to_p ? q : p;
    // The pieces about n, in turn: they tile T unless a crossing's rounding turned one over, as
    // it can in a triangle of all but no area, which then stays as it is.
    if (!Fan(n, {t[l], f, t[diagonal], t[other]})) return false;
    Replace(k, {{{n, f, t[l]}}, {{n, f, t[diagonal]}}, {{n, t[other], t[diagonal]}}},
            {near_color, far_color, far_color});
    return true;
  }

  /// The distinct points where the segment s-e meets the outline of `t`, decided by the exact
  /// tests: a vertex on the segment is itself the crossing, and no edge through it is crossed.
  /// None when an edge lies on the segment's line. `side` tells where each vertex lies.
  std::vector<Crossing> Crossings(const PointCoords& s, const PointCoords& e,
                                  const TriangleCoords& t, const std::array<int, 3>& side) {
    if (std::ranges::count(side, 0) >= 2) return {};
    std::vector<Crossing> found;
    for (int k = 0; k < 3; ++k) {
      if (side[k] == 0 && WithinSegment(t[k], s, e)) found.push_back({t[k]});
    }
    for (int k = 0; k < 3; ++k) {
      const PointCoords& u = t[k];
      const PointCoords& w = t[(k + 1) % 3];
      if (side[k] * side[(k + 1) % 3] >= 0) continue;
      const int from_s = Orientation(u, w, s);
      const int from_e = Orientation(u, w, e);
      if (from_s == from_e) continue;  // both ends beyond the edge's line
      if (from_s == 0 || from_e == 0) {
        const PointCoords& end = from_s == 0 ? s : e;
        found.push_back({{end.x, end.y, EdgeElevation(end, u, w)}, k});
      } else {
        found.push_back({Shared(s, e, u, w), k});
      }
    }
    return found;
  }

  /// The one point where the segment crosses the edge u-w inside, whichever of the edge's two
  /// triangles met it first, so that both pieces on either side share it exactly.
  PointCoords Shared(const PointCoords& s, const PointCoords& e, const PointCoords& u,
                     const PointCoords& w) {
    const Key ku{u.x, u.y};
    const Key kw{w.x, w.y};
    const auto [known, added] = crossings_.try_emplace(std::minmax(ku, kw));
    if (!added) return known->second;
    // The ends in a fixed order, so that the point does not depend on the triangle.
    const bool forward = ku < kw;
    const PointCoords& from = forward ? u : w;
    const PointCoords& to = forward ? w : u;
    const double at_from = PlanCross(s, e, from);
    const double at_to = PlanCross(s, e, to);
    const PointCoords crossing =
        Interpolate(from, to, std::clamp(at_from / (at_from - at_to), 0.0, 1.0));
    return known->second = {crossing.x, crossing.y, EdgeElevation(crossing, from, to)};
  }

  /// Puts the pieces at the end in the place of the triangle at `k`, leaving out flat ones.
  void Replace(std::size_t k, std::initializer_list<TriangleCoords> made,
               std::initializer_list<int> colors) {
    const Piece old = pieces_[k];
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(k));
    if (!old.made) cut_.push_back(old.origin);
    auto color = colors.begin();
    for (const TriangleCoords& t : made) {
      if (Orientation(t[0], t[1], t[2]) != 0) {
        pieces_.push_back({t, *color, old.origin, true});
        ++made_now_;
      }
      ++color;
    }
  }

  std::vector<Piece> pieces_;
  std::vector<std::size_t> cut_;
  std::size_t made_now_ = 0;  ///< The pieces at the end made by the present step.
  std::map<std::pair<Key, Key>, PointCoords> crossings_;  ///< Of the present segment, by edge.
};

/// The boundary with each vertex that is a vertex of the network by the kernel's tolerance
/// replaced by that vertex, so that the boundary passes through it and makes no near copy.
PointList OnVertices(PointList boundary, std::span<const Piece> given) {
  for (PointCoords& p : boundary) {
    for (const Piece& piece : given) {
      const auto at = std::ranges::find_if(piece.triangle,
                                           [&](const PointCoords& v) { return SamePoint(v, p); });
      if (at == piece.triangle.end()) continue;
      p = *at;
      break;
    }
  }
  return boundary;
}

}  // namespace

Division DivideAlong(std::span<const Piece> given, const PointList& drawn) {
  const PointList boundary = OnVertices(drawn, given);
  Divider divider(given);
  for (const PointCoords& p : boundary) divider.InsertVertex(p);
  for (std::size_t k = 1; k < boundary.size(); ++k) divider.Cut(boundary[k - 1], boundary[k]);
  return std::move(divider).Result();
}

}  // namespace geoplanix
