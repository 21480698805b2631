/*
 * Cuts a triangle network into contour lines. ContourLevels settles the levels, and
 * ContourPieceCount lets a caller weigh the work before TraceContours does it. TraceContours
 * gathers the pieces of each level in a bucket of its own, and LevelPieces joins a bucket into
 * lines. Joining has no tolerance: two pieces meet only where x and y are equal to the last bit,
 * so the arithmetic of a crossing must not depend on which triangle asks.
 */
#include "surface/contours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "host/prompts.h"
#include "text/error.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

/// Beyond this many intervals from 0, k × interval no longer tells levels apart.
constexpr double kFarthestLevel = 0x1p52;

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

/// Where the edge meets the level. Worked out from the same end whichever triangle asks.
PointCoords EdgeCrossing(PointCoords a, PointCoords b, double level) {
  // A vertex on the level is returned as it stands, so that every triangle around it gives the
  // same point.
  if (a.z == level) return {a.x, a.y, level};
  if (b.z == level) return {b.x, b.y, level};
  // Interpolating from a to b and from b to a may differ in the last bit, which would break the
  // line at this edge.
  if (std::tie(b.x, b.y, b.z) < std::tie(a.x, a.y, a.z)) std::swap(a, b);
  // The heights differ on a crossed edge, so the divisor is not 0. From z 10 to 14 with x from 0
  // to 8, level 11 gives part 1 and x = 0 + 1 × (8 / 4) = 2.
  const double part = level - a.z;
  return {a.x + part * ((b.x - a.x) / (b.z - a.z)), a.y + part * ((b.y - a.y) / (b.z - a.z)),
          level};
}

/// Moves the ends of `range`, worked out from rounded quotients, to the first level above `lowest`
/// and the last up to `highest`.
LevelRange ExactEnds(LevelRange range, double lowest, double highest) {
  while (range.Level(range.first) <= lowest) ++range.first;
  while (range.Level(range.first - 1) > lowest) --range.first;
  while (range.Level(range.last) > highest) --range.last;
  while (range.Level(range.last + 1) <= highest) ++range.last;
  return range;
}

/// The levels of `levels` that lie above `lowest` and up to `highest`.
LevelRange LevelsBetween(const LevelRange& levels, double lowest, double highest) {
  // With interval 1, heights 8.2 to 11 give k = 9, 10 and 11, while 9 to 11 give only 10 and 11: a
  // level at the lowest height is left out.
  LevelRange range{.first = static_cast<std::int64_t>(std::floor(lowest / levels.interval)) + 1,
                   .last = static_cast<std::int64_t>(std::floor(highest / levels.interval)),
                   .interval = levels.interval};
  range = ExactEnds(range, lowest, highest);
  // Clipping comes after the exact ends are found, since ExactEnds would move clipped ends back
  // out.
  range.first = std::max(range.first, levels.first);
  range.last = std::min(range.last, levels.last);
  return range;
}

// The upper end of an edge belongs to it and the lower does not. A triangle at 8, 10 and 12 thus
// has two crossings at level 10, on 8-10 and 8-12; counting 10-12 as well would make three.
bool IsCrossed(double za, double zb, double level) {
  return (za < level && level <= zb) || (zb < level && level <= za);
}

/// The pieces of one level, with the points where they meet numbered.
class LevelPieces {
 public:
  explicit LevelPieces(std::vector<LevelPiece> pieces) : pieces_(std::move(pieces)) {
    NumberPoints();
    removed_.assign(pieces_.size(), false);
  }

  /// Traces every line, in order.
  void Trace(std::int64_t k, std::vector<ContourLine>& lines) {
    for (std::uint32_t next = 0; next < pieces_.size(); ++next) {
      if (!removed_[next]) lines.push_back(TraceFrom(next, k));
    }
  }

 private:
  struct End {
    double x;
    double y;
    std::uint32_t piece;
    std::uint32_t side;  // 0 for `from`, 1 for `to`.
  };

  // Sorts the ends by position, so that ends that meet become neighbours, and numbers each run of
  // equal positions. The pieces at point p then fill `members_` from first_member_[p] up to, but
  // not including, first_member_[p + 1]. Pieces A-B and B-C, with x rising from A to C, give
  // `first_member_` {0, 1, 3, 4} and `members_` {0, 0, 1, 1}.
  void NumberPoints() {
    std::vector<End> ends;
    ends.reserve(2 * pieces_.size());
    for (std::uint32_t i = 0; i < pieces_.size(); ++i) {
      ends.push_back({pieces_[i].from.x, pieces_[i].from.y, i, 0});
      ends.push_back({pieces_[i].to.x, pieces_[i].to.y, i, 1});
    }
    // Piece numbers break ties so that the pieces at a point stand in rising order, which
    // FirstLeftAt relies on.
    std::ranges::sort(ends, [](const End& a, const End& b) {
      return std::tie(a.x, a.y, a.piece, a.side) < std::tie(b.x, b.y, b.piece, b.side);
    });
    point_of_.assign(2 * pieces_.size(), 0);
    for (std::size_t i = 0; i < ends.size(); ++i) {
      if (i == 0 || ends[i].x != ends[i - 1].x || ends[i].y != ends[i - 1].y) {
        first_member_.push_back(static_cast<std::uint32_t>(i));
      }
      point_of_[2 * ends[i].piece + ends[i].side] =
          static_cast<std::uint32_t>(first_member_.size() - 1);
      members_.push_back(ends[i].piece);
    }
    // A closing entry, so that p + 1 can be read for the last point too.
    first_member_.push_back(static_cast<std::uint32_t>(ends.size()));
    cursor_.assign(first_member_.begin(), first_member_.end() - 1);
  }

  /// The first piece that is left of those that meet at `point`.
  std::uint32_t FirstLeftAt(std::uint32_t point) {
    // The cursor only moves forward, which is right because a removed piece never comes back. All
    // searches at a point together pass over each of its pieces once at most.
    std::uint32_t& cursor = cursor_[point];
    while (cursor < first_member_[point + 1] && removed_[members_[cursor]]) ++cursor;
    return cursor < first_member_[point + 1] ? members_[cursor] : kNone;
  }

  // Grows a line both ways from one piece. `head` and `tail` each run outwards, so vertices are
  // only appended: from B-C, finding D and then A, they become {B, A} and {C, D}, and `head` read
  // backwards gives A, B, C, D.
  ContourLine TraceFrom(std::uint32_t start, std::int64_t k) {
    removed_[start] = true;
    PointList head{pieces_[start].from};
    PointList tail{pieces_[start].to};
    std::uint32_t head_point = point_of_[2 * start];
    std::uint32_t tail_point = point_of_[2 * start + 1];
    bool ring = false;
    while (true) {
      // Tested before growing, so a closed line stops even if more pieces meet at that point.
      if (head_point == tail_point) {
        ring = true;
        break;
      }
      // kNone is the largest value, so it wins only when neither end has a piece left.
      const std::uint32_t next = std::min(FirstLeftAt(tail_point), FirstLeftAt(head_point));
      if (next == kNone) break;
      removed_[next] = true;
      const std::uint32_t from = point_of_[2 * next];
      const std::uint32_t to = point_of_[2 * next + 1];
      // The tail comes first when a piece touches both ends. That piece closes the ring, and its
      // far end repeats the head's vertex.
      if (tail_point == from || tail_point == to) {
        const bool forward = tail_point == from;
        tail.push_back(forward ? pieces_[next].to : pieces_[next].from);
        tail_point = forward ? to : from;
      } else {
        const bool forward = head_point == from;
        head.push_back(forward ? pieces_[next].to : pieces_[next].from);
        head_point = forward ? to : from;
      }
    }
    ContourLine line{k, PointList(head.rbegin(), head.rend())};
    line.vertices.insert(line.vertices.end(), tail.begin(), tail.end());
    // A piece whose two ends coincide, as where only a triangle's top vertex touches the level,
    // stops at once with two vertices and is no ring.
    line.ring = ring && line.vertices.size() > 2;
    return line;
  }

  std::vector<LevelPiece> pieces_;
  // Entry 2 × i is the `from` of piece i, and 2 × i + 1 its `to`.
  std::vector<std::uint32_t> point_of_;      ///< For each end of each piece.
  std::vector<std::uint32_t> first_member_;  ///< For each point, where its pieces start.
  std::vector<std::uint32_t> members_;       ///< The pieces at each point, in order.
  // For each point, a position in `members_` before which all its pieces are removed.
  std::vector<std::uint32_t> cursor_;
  std::vector<bool> removed_;
};

}  // namespace

// Heights 101.3 to 109.9 at interval 2 give k = 51 to 54, the levels 102 to 108. An empty range,
// with `highest` below `lowest`, gives no levels.
LevelRange ContourLevels(double lowest, double highest, double interval) {
  LevelRange range{.interval = interval};
  if (!(lowest <= highest)) return range;
  const double first = std::floor(lowest / interval) + 1;
  const double last = std::floor(highest / interval);
  // The count and the size are checked as doubles, before the casts, because a quotient too large
  // for 64 bits must not be converted.
  RequireFeasibleCount(last - first + 1, "等高线");
  if (!(std::abs(first) < kFarthestLevel && std::abs(last) < kFarthestLevel)) {
    throw Error(ErrorNumber::kOverflow, "数值溢出：等高距相对于高程太小");
  }
  range.first = static_cast<std::int64_t>(first);
  range.last = static_cast<std::int64_t>(last);
  return ExactEnds(range, lowest, highest);
}

double ContourPieceCount(const TinCollection& network, const LevelRange& levels) {
  double pieces = 0;
  for (const TriangleCoords& triangle : network) {
    std::array z{triangle[0].z, triangle[1].z, triangle[2].z};
    std::ranges::sort(z);
    if (z[0] == z[2]) continue;
    pieces += static_cast<double>(LevelsBetween(levels, z[0], z[2]).Count());
    // A lowest edge that lies on a level is a piece too.
    if (z[0] == z[1]) {
      // The next double below z[0] makes a range that holds z[0] alone, so this adds 1 when that
      // height is a level and 0 otherwise.
      const double below = std::nextafter(z[0], -std::numeric_limits<double>::infinity());
      pieces += static_cast<double>(LevelsBetween(levels, below, z[0]).Count());
    }
  }
  return pieces;
}

bool IsIndexLevel(double level, double interval) {
  // Rounding brings the quotient back to the whole k, which division may miss slightly. At
  // interval 0.5, level 12.5 is k = 25 and heavy, and 13 is k = 26 and not.
  return std::fmod(RoundHalfEven(level / interval), 5) == 0;
}

std::optional<LevelPiece> TriangleLevelCrossing(const TriangleCoords& triangle, double level) {
  const auto& [v1, v2, v3] = triangle;
  const auto at = [level](const PointCoords& p) { return PointCoords{p.x, p.y, level}; };
  const bool on1 = v1.z == level;
  const bool on2 = v2.z == level;
  const bool on3 = v3.z == level;
  if (on1 && on2 && on3) return std::nullopt;
  // With two vertices on the level the edge itself is the piece. The edge test below would find
  // nothing when the third vertex is higher.
  if (on1 && on2) return LevelPiece{at(v1), at(v2)};
  if (on1 && on3) return LevelPiece{at(v1), at(v3)};
  if (on3 && on2) return LevelPiece{at(v3), at(v2)};
  PointList crossings;
  for (const auto& [a, b] : {std::pair{&v1, &v2}, {&v1, &v3}, {&v2, &v3}}) {
    if (IsCrossed(a->z, b->z, level)) crossings.push_back(EdgeCrossing(*a, *b, level));
  }
  if (crossings.size() != 2) return std::nullopt;
  return LevelPiece{crossings[0], crossings[1]};
}

std::vector<ContourLine> TraceContours(const TinCollection& network, const LevelRange& levels) {
  std::vector<std::vector<LevelPiece>> pieces(static_cast<std::size_t>(levels.Count()));
  for (const TriangleCoords& triangle : network) {
    const auto [low, high] = std::minmax({triangle[0].z, triangle[1].z, triangle[2].z});
    // One more on each side, since the quotients are rounded.
    const auto first =
        std::max(levels.first, static_cast<std::int64_t>(std::floor(low / levels.interval)) - 1);
    const auto last =
        std::min(levels.last, static_cast<std::int64_t>(std::floor(high / levels.interval)) + 1);
    // The levels added for rounding do no harm: one that misses the triangle yields no piece.
    for (std::int64_t k = first; k <= last; ++k) {
      if (const auto piece = TriangleLevelCrossing(triangle, levels.Level(k))) {
        pieces[static_cast<std::size_t>(k - levels.first)].push_back(*piece);
      }
    }
  }
  std::vector<ContourLine> lines;
  // Bucket i holds level first + i, so the lines come out from the lowest level up.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    LevelPieces(std::move(pieces[i])).Trace(levels.first + static_cast<std::int64_t>(i), lines);
  }
  return lines;
}

}  // namespace geoplanix
