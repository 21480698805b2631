#include "tin/division.h"

#include <algorithm>
#include <limits>
#include <map>

#include "geometry/intersections.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"

namespace geoplanix {
namespace {

class Divider {
 public:
  explicit Divider(std::span<const Piece> given) : pieces_(given.begin(), given.end()) {}

  void InsertVertex(const PointCoords& p) {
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
    for (std::size_t k = 0; k < pieces_.size();) {
      const TriangleCoords t = pieces_[k].triangle;
      CrossingPointList crossings = SegmentTriangleCrossings(s, e, t);
      for (PointCoords& crossing : crossings) crossing = Shared(crossing, t);
      if (crossings.size() != 2) {
        ++k;
        continue;
      }
      const bool first_near = PlanDistance(crossings[0], s) < PlanDistance(crossings[1], s);
      const PointCoords& n = first_near ? crossings[0] : crossings[1];
      const PointCoords& f = first_near ? crossings[1] : crossings[0];
      const auto& [a, b, c] = t;
      const int sa = Orientation(s, e, a);
      const int sb = Orientation(s, e, b);
      const int sc = Orientation(s, e, c);
      if (sa == 0 || sb == 0 || sc == 0) {
        const auto [x, y] = sa == 0 ? std::pair(b, c) : sb == 0 ? std::pair(a, c) : std::pair(b, a);
        Replace(k, {{{n, f, x}}, {{n, f, y}}}, {kLeftColor, kLeftColor});
        continue;
      }
      // L alone on its side; P and Q, in the order A, B, C, on the other.
      const bool alone_a = sa != sb && sa != sc;
      const bool alone_b = !alone_a && sa == sc;
      const PointCoords& l = alone_a ? a : alone_b ? b : c;
      const PointCoords& p = alone_a ? b : a;
      const PointCoords& q = alone_a ? c : alone_b ? c : b;
      const bool l_left = (alone_a ? sa : alone_b ? sb : sc) > 0;
      const int near_color = l_left ? kLeftColor : kRightColor;
      const int far_color = l_left ? kRightColor : kLeftColor;
      // The diagonal from n goes to whichever of P and Q is not on n's edge.
      const bool to_p = DistanceToSegment(n, l, q) < DistanceToSegment(n, l, p);
      if (to_p) {
        Replace(k, {{{n, f, l}}, {{n, f, p}}, {{n, q, p}}}, {near_color, far_color, far_color});
      } else {
        Replace(k, {{{n, f, l}}, {{n, f, q}}, {{n, p, q}}}, {near_color, far_color, far_color});
      }
    }
  }

  Division Result() && {
    std::ranges::sort(cut_);
    return {std::move(pieces_), std::move(cut_)};
  }

 private:
  using Key = std::pair<double, double>;

  /// The one point for a crossing of an edge, whichever of its triangles met it first, so that
  /// neighbouring pieces share their corners exactly. A crossing at a vertex is the vertex.
  PointCoords Shared(const PointCoords& crossing, const TriangleCoords& t) {
    std::size_t edge = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < 3; ++k) {
      if (EqualInPlan(crossing, t[k])) return t[k];
      const double distance = DistanceToSegment(crossing, t[k], t[(k + 1) % 3]);
      if (distance < nearest) nearest = distance, edge = k;
    }
    const Key u{t[edge].x, t[edge].y};
    const Key v{t[(edge + 1) % 3].x, t[(edge + 1) % 3].y};
    return crossings_.try_emplace(std::minmax(u, v), crossing).first->second;
  }

  /// Puts the pieces at the end in the place of the triangle at `k`, leaving out flat ones.
  void Replace(std::size_t k, std::initializer_list<TriangleCoords> made,
               std::initializer_list<int> colors) {
    const Piece old = pieces_[k];
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(k));
    if (!old.made) cut_.push_back(old.origin);
    auto color = colors.begin();
    for (const TriangleCoords& t : made) {
      if (Orientation(t[0], t[1], t[2]) != 0) pieces_.push_back({t, *color, old.origin, true});
      ++color;
    }
  }

  std::vector<Piece> pieces_;
  std::vector<std::size_t> cut_;
  std::map<std::pair<Key, Key>, PointCoords> crossings_;  ///< Of the present segment, by edge.
};

}  // namespace

Division DivideAlong(std::span<const Piece> given, const PointList& boundary) {
  Divider divider(given);
  for (const PointCoords& p : boundary) divider.InsertVertex(p);
  for (std::size_t k = 1; k < boundary.size(); ++k) divider.Cut(boundary[k - 1], boundary[k]);
  return std::move(divider).Result();
}

}  // namespace geoplanix
