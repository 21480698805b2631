/*
 * Swaps diagonals in a triangle network, either for two given triangles or edge after edge by the
 * circle test, and traces the network's outline. FlippableNetwork files each triangle under the
 * cells of its three edges; a flip marks two triangles as out and appends two, so indices hold
 * while positions shift, and a tree of sums turns one into the other. Edges are looked up by cell
 * and then confirmed by SameEdge, since points match within a tolerance. The free legalizing
 * functions move the network in and take it back, with the flipped triangles at the end.
 */
#include "geometry/network.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "geometry/intersections.h"
#include "geometry/near_cells.h"
#include "geometry/polygon.h"
#include "geometry/predicates.h"
#include "geometry/tolerances.h"

namespace geoplanix {
namespace {

bool MatchesExactly(const PointCoords& p, const TriangleCoords& t) {
  return EqualInPlan(p, t[0]) || EqualInPlan(p, t[1]) || EqualInPlan(p, t[2]);
}

/// Of a point or an edge in plan, by its exact coordinates.
struct PlanHash {
  static std::size_t Mix(std::size_t hash, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);  // -0 is 0
    hash = (hash ^ bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 32);
  }
  std::size_t operator()(const std::pair<double, double>& p) const {
    return Mix(Mix(0, p.first), p.second);
  }
  std::size_t operator()(
      const std::pair<std::pair<double, double>, std::pair<double, double>>& e) const {
    return Mix(Mix(Mix(Mix(0, e.first.first), e.first.second), e.second.first), e.second.second);
  }
};

/// The edges of a triangle in the order AB, BC, AC.
constexpr std::array<std::array<int, 2>, 3> kEdges = {{{0, 1}, {1, 2}, {0, 2}}};

/// The edge of `first` that `second` has too, or none.
std::optional<int> SharedEdge(const TriangleCoords& first, const TriangleCoords& second) {
  const auto name = SharedEdgeName(first, second);
  return name ? std::optional(static_cast<int>(*name)) : std::nullopt;
}

int Opposite(int e) { return OppositeVertex(static_cast<EdgeName>(e)); }

}  // namespace

// Matching does not carry over: p may match q and q match r while p and r lie too far apart.
bool SamePoint(const PointCoords& p, const PointCoords& q) {
  return std::abs(p.x - q.x) < tolerance::kSamePoint && std::abs(p.y - q.y) < tolerance::kSamePoint;
}

bool SameEdge(const PointCoords& p1, const PointCoords& p2, const PointCoords& q1,
              const PointCoords& q2) {
  return (SamePoint(p2, q1) && SamePoint(p1, q2)) || (SamePoint(p1, q1) && SamePoint(p2, q2));
}

// The lesser end by x, then y, comes first, so p-q and q-p give one key; unlike SameEdge, this is
// exact.
EdgeKey EdgeKeyOf(const PointCoords& p, const PointCoords& q) {
  const std::pair u(p.x, p.y);
  const std::pair v(q.x, q.y);
  return u < v ? EdgeKey(u, v) : EdgeKey(v, u);
}

// The name's value is the index into kEdges, so the enum has to keep the order AB, BC, AC.
std::array<int, 2> EdgeEnds(EdgeName edge) { return kEdges[static_cast<int>(edge)]; }

int OppositeVertex(EdgeName edge) {
  return edge == EdgeName::kAB ? 2 : edge == EdgeName::kBC ? 0 : 1;
}

std::optional<EdgeName> EdgeNameInTriangle(const PointCoords& p1, const PointCoords& p2,
                                           const TriangleCoords& t) {
  for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
    const auto [i, j] = EdgeEnds(edge);
    if (SameEdge(p1, p2, t[i], t[j])) return edge;
  }
  return std::nullopt;
}

// The name is the edge's name in t1; swap the arguments to get its name in t2, as Legalize does.
std::optional<EdgeName> SharedEdgeName(const TriangleCoords& t1, const TriangleCoords& t2) {
  for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
    const auto [i, j] = EdgeEnds(edge);
    if (EdgeNameInTriangle(t1[i], t1[j], t2)) return edge;
  }
  return std::nullopt;
}

// There is no early exit, so where two vertices match p the higher number wins.
std::optional<int> VertexNumber(const PointCoords& p, const TriangleCoords& t) {
  std::optional<int> found;
  for (int v = 0; v < 3; ++v) {
    if (SamePoint(p, t[v])) found = v;
  }
  return found;
}

std::optional<int> EdgeEndNumber(const PointCoords& p, const PointCoords& e1,
                                 const PointCoords& e2) {
  if (SamePoint(p, e2)) return 1;
  if (SamePoint(p, e1)) return 0;
  return std::nullopt;
}

// Scans the whole network and stops at the second match, so the positions ascend and a third
// triangle on the edge goes unnoticed. An edge with one triangle gives none.
std::optional<std::array<std::size_t, 2>> TrianglesOfEdge(const TinCollection& network,
                                                          const PointCoords& p,
                                                          const PointCoords& q) {
  std::optional<std::size_t> first;
  for (std::size_t k = 0; k < network.size(); ++k) {
    if (!EdgeNameInTriangle(p, q, network[k])) continue;
    if (first) return std::array{*first, k};
    first = k;
  }
  return std::nullopt;
}

bool SegmentCrossesNetwork(const PointCoords& s1, const PointCoords& s2,
                           const TinCollection& network) {
  return std::ranges::any_of(network, [&](const TriangleCoords& t) {
    return SegmentTriangleCrossings(s1, s2, t).size() == 2;
  });
}

// Replaces the shared edge by the one between the two opposite vertices. When it returns false,
// both triangles are as they were.
bool SwapDiagonal(TriangleCoords& first, TriangleCoords& second) {
  if (!SharedEdge(first, second)) return false;
  // Each triangle has one vertex that the other lacks. Where the shared vertices differ by less
  // than the tolerance but not exactly, none is known to be the opposite one: no swap.
  int o1 = -1;
  int o2 = -1;
  int opposite1 = 0;
  int opposite2 = 0;
  for (int v = 0; v < 3; ++v) {
    if (!MatchesExactly(first[v], second)) o1 = v, ++opposite1;
    if (!MatchesExactly(second[v], first)) o2 = v, ++opposite2;
  }
  if (opposite1 != 1 || opposite2 != 1) return false;
  const PointCoords& p1 = first[o1];
  const PointCoords& p2 = second[o2];
  // The ends of the old diagonal: x is vertex 1 of the first triangle and y its vertex 2, with
  // vertex 0 standing in for whichever of them is the opposite vertex.
  const PointCoords& x = o1 == 0 ? first[1] : o1 == 1 ? first[0] : first[1];
  const PointCoords& y = o1 == 0 ? first[2] : o1 == 1 ? first[2] : first[0];
  const PointList ring{p1, x, p2, y, p1};
  if (!IsConvexPolygon(ring)) return false;
  // Both are built before either is assigned, because p1, p2, x and y refer into the old
  // triangles. From (0,0), (2,0), (0,2) and (2,0), (2,2), (0,2) come (0,0), (2,2), (2,0) and
  // (0,0), (2,2), (0,2): the two new ones turn opposite ways.
  const TriangleCoords new_first{p1, p2, x};
  const TriangleCoords new_second{p1, p2, y};
  first = new_first;
  second = new_second;
  return true;
}

std::size_t FlippableNetwork::KeyHash::operator()(const Key& key) const {
  std::size_t hash = 0;
  for (const double value : key) hash = MixCoordinate(hash, value);
  // SlotOf keeps only the low bits, so the high ones are folded into them.
  return hash ^ (hash >> 29);
}

// The heap list is used only once the fixed array is full; Remove refills the array to keep it so.
void FlippableNetwork::Users::Add(std::uint32_t k) {
  if (count < at.size()) {
    at[count++] = k;
  } else {
    if (!more) more = std::make_unique<std::vector<std::uint32_t>>();
    more->push_back(k);
  }
}

void FlippableNetwork::Users::Remove(std::uint32_t k) {
  const auto end = at.begin() + count;
  // Takes out every copy: a small triangle with two edges under one key is filed there twice, and
  // its second Remove then finds nothing. Refilling from the back loses the order, which Legalize
  // and PairsOf do not rely on.
  const auto last = std::remove(at.begin(), end, k);
  count = static_cast<std::uint32_t>(last - at.begin());
  if (!more) return;
  std::erase(*more, k);
  while (count < at.size() && !more->empty()) at[count++] = more->back(), more->pop_back();
  if (more->empty()) more.reset();
}

void FlippableNetwork::EdgeTable::Reserve(std::size_t keys) {
  // Doubling from 16 keeps the count a power of two, which the mask in SlotOf needs. For 100 keys
  // it stops at 256, since 7 * 128 = 896 is still below 1000.
  std::size_t slots = 16;
  while (7 * slots < 10 * keys) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

// Probes onward from the hashed slot to the key or to the first unused slot. The table must not be
// empty or full, or the mask is wrong or the search never ends. A key stays in its slot even when
// its last user goes, so no probe path is cut.
std::size_t FlippableNetwork::EdgeTable::SlotOf(const Key& key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = KeyHash()(key) & mask;; at = (at + 1) & mask) {
    if (!slots_[at].used || slots_[at].key == key) return at;
  }
}

// Finds the key's users, adding the key if it is new. It may rehash even for a known key, so a
// reference or pointer from an earlier At or Find does not outlast the next At.
FlippableNetwork::Users& FlippableNetwork::EdgeTable::At(const Key& key) {
  // At most seven in ten slots are used, so that the probes stay short.
  if (10 * (used_ + 1) > 7 * slots_.size()) Rehash(std::max<std::size_t>(16, 2 * slots_.size()));
  Slot& slot = slots_[SlotOf(key)];
  if (!slot.used) slot.used = true, slot.key = key, ++used_;
  return slot.users;
}

const FlippableNetwork::Users* FlippableNetwork::EdgeTable::Find(const Key& key) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[SlotOf(key)];
  return slot.used ? &slot.users : nullptr;
}

void FlippableNetwork::EdgeTable::Rehash(std::size_t slots) {
  std::vector<Slot> old = std::move(slots_);
  // The new slots must be in place first, since SlotOf works on slots_. The same keys move over,
  // so used_ stays right.
  slots_ = std::vector<Slot>(slots);
  for (Slot& slot : old) {
    if (slot.used) slots_[SlotOf(slot.key)] = std::move(slot);
  }
}

// Cells are far coarser than the tolerance, so each candidate is checked against the edge itself.
// A triangle may be visited more than once, and visit must not change the index while its lists
// are walked.
template <class Visit>
void FlippableNetwork::ForEachUser(const PointCoords& p, const PointCoords& q, Visit visit) const {
  ForEachEdgeCellKey(p, q, [&](const Key& key) {
    const Users* users = edges_.Find(key);
    if (users == nullptr) return;
    users->ForEach([&](std::uint32_t k) {
      if (EdgeNameInTriangle(p, q, triangles_[k])) visit(k);
    });
  });
}

// Members are set in the order of their declaration, so given_ has to be declared before
// triangles_, or the size would be read after the move.
FlippableNetwork::FlippableNetwork(TinCollection network)
    : given_(network.size()), triangles_(std::move(network)) {
  alive_.assign(triangles_.size(), true);
  // With every one in, item i - 1 of the tree of sums counts the last (i & -i) of the first i.
  alive_sums_.reserve(triangles_.size());
  // The expression i & (~i + 1) is the lowest set bit: for i = 12 it is 4, so item 11 counts the
  // 9th to the 12th.
  for (std::size_t i = 1; i <= triangles_.size(); ++i) alive_sums_.push_back(i & (~i + 1));
  edges_.Reserve(triangles_.size() * 3 / 2);  // each inner edge is shared by two
  for (std::size_t k = 0; k < triangles_.size(); ++k) Index(k);
}

void FlippableNetwork::Index(std::size_t k) {
  for (const auto& [i, j] : kEdges) {
    edges_.At(EdgeCellKeyOf(triangles_[k][i], triangles_[k][j])).Add(static_cast<std::uint32_t>(k));
  }
}

// The triangle's coordinates stay in place, so other indices hold and its keys can be worked out
// again. Call it once for each triangle, or the sums are lowered twice.
void FlippableNetwork::Remove(std::size_t k) {
  alive_[k] = false;
  // Lowers each sum that covers k: among 8 triangles, k = 4 changes items 4, 5 and 7.
  for (std::size_t i = k + 1; i <= alive_sums_.size(); i += i & (~i + 1)) --alive_sums_[i - 1];
  for (const auto& [i, j] : kEdges) {
    edges_.At(EdgeCellKeyOf(triangles_[k][i], triangles_[k][j]))
        .Remove(static_cast<std::uint32_t>(k));
  }
}

// Only triangles given at the start are listed; one that was appended and later removed appears
// neither here nor in Added.
std::vector<std::size_t> FlippableNetwork::Removed() const {
  std::vector<std::size_t> removed;
  for (std::size_t k = 0; k < given_; ++k) {
    if (!alive_[k]) removed.push_back(k);
  }
  return removed;
}

TinCollection FlippableNetwork::Added() const {
  TinCollection added;
  for (std::size_t k = given_; k < triangles_.size(); ++k) {
    if (alive_[k]) added.push_back(triangles_[k]);
  }
  return added;
}

void FlippableNetwork::Append(const TriangleCoords& triangle) {
  triangles_.push_back(triangle);
  alive_.push_back(true);
  // Count expects one sum for each earlier triangle, so it has to run once for each append, in
  // order.
  Count(triangles_.size() - 1);
  Index(triangles_.size() - 1);
}

TinCollection FlippableNetwork::Take() && {
  TinCollection kept;
  kept.reserve(triangles_.size());
  for (std::size_t k = 0; k < triangles_.size(); ++k) {
    if (alive_[k]) kept.push_back(triangles_[k]);
  }
  return kept;
}

// Flips the edge if it fails the circle test, then puts the four outer edges of the pair on the
// stack, since the flip may have spoiled them, until the stack is empty.
void FlippableNetwork::Legalize(const PointCoords& p, const PointCoords& q) {
  std::vector<EdgeCoords> stack{EdgeCoords{p, q}};
  while (!stack.empty()) {
    const auto [e1, e2] = stack.back();
    stack.pop_back();
    // The two that stand first in the network.
    std::uint32_t found[2] = {UINT32_MAX, UINT32_MAX};
    ForEachUser(e1, e2, [&](std::uint32_t at) {
      // ForEachUser may repeat a triangle, which must not pass for the edge's second one.
      if (at == found[0] || at == found[1]) return;
      if (at < found[0]) {
        found[1] = found[0];
        found[0] = at;
      } else if (at < found[1]) {
        found[1] = at;
      }
    });
    // Fewer than two users: an outer edge, or one that an earlier flip has taken away.
    if (found[1] == UINT32_MAX) continue;
    // Copies, because Append may move the storage of triangles_ while o1, o2, a and b are still in
    // use.
    const TriangleCoords t1 = triangles_[found[0]];
    const TriangleCoords t2 = triangles_[found[1]];
    const auto edge1 = SharedEdge(t1, t2);
    const auto edge2 = SharedEdge(t2, t1);
    if (!edge1 || !edge2) continue;
    const PointCoords& o1 = t1[Opposite(*edge1)];
    const PointCoords& o2 = t2[Opposite(*edge2)];
    const PointCoords& a = t1[kEdges[*edge1][0]];
    const PointCoords& b = t1[kEdges[*edge1][1]];
    // Only triangles on opposite sides of their edge, and only a vertex strictly in the circle.
    const int side1 = Orientation(a, b, o1);
    const int side2 = Orientation(a, b, o2);
    if (side1 == 0 || side2 == 0 || side1 == side2) continue;
    // The sign of the circle test depends on the winding, and flips make triangles of both, so the
    // turn evens it out. Four points on one circle give 0 and are left alone; otherwise their
    // diagonal could flip back and forth without end.
    const int turn = Orientation(t2[0], t2[1], t2[2]);
    if (turn == 0 || turn * InCircle(t2[0], t2[1], t2[2], o1) <= 0) continue;
    // The quadrilateral must be convex for the new diagonal to lie inside it.
    if (Orientation(o1, o2, a) * Orientation(o1, o2, b) >= 0) continue;
    // The two edges about each opposite vertex go on the stack, numbered as in kEdges: the
    // higher-numbered first, except that the second triangle puts edge 0 before edge 1.
    constexpr int kFirstPushes[3][2][2] = {{{0, 2}, {1, 2}}, {{0, 2}, {1, 0}}, {{1, 2}, {1, 0}}};
    constexpr int kSecondPushes[3][2][2] = {{{0, 2}, {1, 2}}, {{0, 2}, {1, 0}}, {{0, 1}, {1, 2}}};
    // The last edge pushed is looked at first, so the second triangle's edges come before the
    // first's.
    for (const auto& [from, to] : kFirstPushes[*edge1]) stack.push_back({t1[from], t1[to]});
    for (const auto& [from, to] : kSecondPushes[*edge2]) stack.push_back({t2[from], t2[to]});
    Remove(found[0]);
    Remove(found[1]);
    // The ends of the old edge: vertices 0 and 1 of t1 for AB, 2 and 1 for BC, 2 and 0 for AC.
    // Their order sets the order of the two new triangles.
    const PointCoords& x = *edge1 == 0 ? t1[0] : t1[2];
    const PointCoords& y = *edge1 == 2 ? t1[0] : t1[1];
    Append({o1, o2, x});
    Append({o1, o2, y});
  }
}

void FlippableNetwork::Count(std::size_t k) {
  // A tree of sums: item i - 1 holds how many of the last (i & -i) up to the i-th are in.
  const std::size_t i = k + 1;
  const std::size_t low = i & (~i + 1);
  // For k = 5, i is 6 and low is 2: the item is 1 for the new triangle plus Before(5) - Before(4),
  // which is 1 if triangle 4 is in.
  alive_sums_.push_back(1 + Before(k) - Before(i - low));
}

// How many of the first k triangles are in, summed over blocks: for k = 6, item 5 covers the last
// two and item 3 the first four.
std::size_t FlippableNetwork::Before(std::size_t k) const {
  std::size_t sum = 0;
  for (std::size_t i = k; i > 0; i -= i & (~i + 1)) sum += alive_sums_[i - 1];
  return sum;
}

std::size_t FlippableNetwork::PositionOf(std::size_t k) const { return Before(k); }

// The inverse of PositionOf, for a position below the number of triangles in. It skips the largest
// blocks that hold no more than the position left. With the second of four removed, the sums are
// 1, 1, 1, 3; position 1 skips a block of two and lands on index 2.
std::size_t FlippableNetwork::AtPosition(std::size_t position) const {
  std::size_t at = 0;
  std::size_t step = 1;
  while (step * 2 <= alive_sums_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    if (at + step <= alive_sums_.size() && alive_sums_[at + step - 1] <= position) {
      at += step;
      position -= alive_sums_[at - 1];
    }
  }
  return at;
}

// Lists the triangles at positions from `from` on that share an edge with ta, by rising position,
// each once and with the edge's name in ta. Position a itself is left out.
std::vector<std::pair<std::size_t, EdgeName>> FlippableNetwork::PairsOf(const TriangleCoords& ta,
                                                                        std::size_t a,
                                                                        std::size_t from) const {
  std::vector<std::pair<std::size_t, EdgeName>> pairs;
  for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
    const auto [i, j] = EdgeEnds(edge);
    ForEachUser(ta[i], ta[j], [&](std::uint32_t k) {
      const std::size_t position = PositionOf(k);
      if (position < from || position == a) return;
      if (std::ranges::find(pairs, position, &std::pair<std::size_t, EdgeName>::first) !=
          pairs.end()) {
        return;
      }
      if (const auto shared = SharedEdgeName(ta, triangles_[k])) {
        pairs.emplace_back(position, *shared);
      }
    });
  }
  std::ranges::sort(pairs);
  return pairs;
}

void FlippableNetwork::LegalizeAll() {
  // A flip takes out two triangles and adds two, so this count holds for the whole run.
  const std::size_t count = triangles_.size() - Removed().size();
  if (count < 2) return;
  for (std::size_t a = 0; a < count; ++a) {
    // A copy that stays the same through the inner loop, even when a flip takes this triangle out.
    const TriangleCoords ta = triangles_[AtPosition(a)];
    // The plain scan meets, at rising positions, each triangle that then shares an edge with
    // `ta`; these are among the users of its three edges, so only they need be looked at, and
    // looked at again only after a flip has moved them.
    auto pairs = PairsOf(ta, a, 0);
    for (std::size_t next = 0; next < pairs.size();) {
      const auto [position, edge] = pairs[next];
      const auto [i, j] = EdgeEnds(edge);
      const std::size_t made = triangles_.size();
      // BC is started from C, as the plain scan does.
      if (edge == EdgeName::kBC) {
        Legalize(ta[j], ta[i]);
      } else {
        Legalize(ta[i], ta[j]);
      }
      // Only a flip appends, so an unchanged size means that nothing moved and the list is still
      // good.
      if (triangles_.size() == made) {
        ++next;
      } else {
        // After a flip later triangles move down to close the gaps, so the old positions are
        // stale; the search goes on past the current one.
        pairs = PairsOf(ta, a, position + 1);
        next = 0;
      }
    }
  }
}

void LegalizeAllEdges(TinCollection& network) {
  FlippableNetwork flippable(std::move(network));
  flippable.LegalizeAll();
  network = std::move(flippable).Take();
}

TinCollection TrianglesAtVertex(const PointCoords& vertex, const TinCollection& network) {
  TinCollection fan;
  for (const TriangleCoords& t : network) {
    if (VertexNumber(vertex, t)) fan.push_back(t);
  }
  return fan;
}

// Finds the first edge at current that no other triangle of the fan has, other than the edge just
// walked. The fan must hold every triangle at current, or an inner edge would pass for an outer
// one. The ends come in the triangle's own order, so the caller must see which is current.
std::optional<EdgeCoords> NextBoundaryEdge(const PointCoords& previous, const PointCoords& current,
                                           const TinCollection& fan) {
  for (std::size_t k = 0; k < fan.size(); ++k) {
    for (const EdgeName edge : {EdgeName::kAB, EdgeName::kBC, EdgeName::kAC}) {
      const auto [i, j] = EdgeEnds(edge);
      const PointCoords& a = fan[k][i];
      const PointCoords& b = fan[k][j];
      if (!EdgeEndNumber(current, a, b) || SameEdge(a, b, previous, current)) continue;
      const bool shared = [&] {
        for (std::size_t other = 0; other < fan.size(); ++other) {
          if (other != k && EdgeNameInTriangle(a, b, fan[other])) return true;
        }
        return false;
      }();
      if (!shared) return EdgeCoords{a, b};
    }
  }
  return std::nullopt;
}

void LegalizeEdges(TinCollection& network, const PointCoords& p, const PointCoords& q) {
  FlippableNetwork flippable(std::move(network));
  flippable.Legalize(p, q);
  network = std::move(flippable).Take();
}

// Walks from the leftmost vertex, which lies on the outline, along unshared edges until it is back
// there. A closed outline therefore ends with a point that matches its first.
PointList TraceNetworkBoundary(const TinCollection& network) {
  if (network.empty()) return {};
  // The triangles by the cells of their vertices, for the fans.
  std::unordered_map<PlanCell, std::vector<std::size_t>, PlanCellHash> by_cell(network.size());
  const PointCoords* start = &network[0][0];
  for (std::size_t k = 0; k < network.size(); ++k) {
    for (const PointCoords& v : network[k]) {
      std::vector<std::size_t>& in = by_cell[CellOf(v, kPointCellsPerUnit)];
      // Triangles come in rising order, so a look at the last entry is enough to file one with
      // several vertices in a cell only once.
      if (in.empty() || in.back() != k) in.push_back(k);
      if (v.x < start->x) start = &v;
    }
  }
  std::vector<std::size_t> at;
  const auto fan = [&](const PointCoords& vertex) {
    at.clear();
    ForEachCellNear(vertex, kPointCellsPerUnit, kPointWindow, [&](const PlanCell& cell) {
      const auto in = by_cell.find(cell);
      if (in == by_cell.end()) return;
      for (const std::size_t k : in->second) {
        if (VertexNumber(vertex, network[k])) at.push_back(k);
      }
    });
    // Neighbouring cells can yield the same triangle. Sorting brings the copies together for
    // unique and puts the fan in network order, on which the choice of the next edge depends.
    std::ranges::sort(at);
    at.erase(std::unique(at.begin(), at.end()), at.end());
    TinCollection triangles;
    for (const std::size_t k : at) triangles.push_back(network[k]);
    return triangles;
  };
  // With start as both points, no edge counts as already walked.
  auto edge = NextBoundaryEdge(*start, *start, fan(*start));
  if (!edge) return {*start};
  if (!SamePoint((*edge)[0], *start)) std::swap((*edge)[0], (*edge)[1]);
  PointList outline{*start, (*edge)[1]};
  // The step limit ends a walk that never comes back to the start, which then returns an open
  // outline.
  for (std::size_t step = 1; !SamePoint(outline.back(), *start) && step <= 2 * network.size();
       ++step) {
    // Copies, since push_back may move the outline's storage.
    const PointCoords previous = outline[outline.size() - 2];
    const PointCoords current = outline.back();
    // Where no edge leads on, the last one is taken again, back towards the start.
    if (const auto next = NextBoundaryEdge(previous, current, fan(current))) edge = next;
    outline.push_back(SamePoint((*edge)[0], current) ? (*edge)[1] : (*edge)[0]);
  }
  return outline;
}

}  // namespace geoplanix
