#pragma once

#include <cstdint>
#include <queue>
#include <span>
#include <vector>

#include "geometry/box.h"

namespace geoplanix {

/// The positions of `points` along a Hilbert curve through their extent, so that points which
/// follow each other lie near each other.
std::vector<std::uint32_t> HilbertOrder(std::span<const PointCoords> points);

/// A fixed set of boxes, packed into a tree for searching. An item is known by its position in
/// the list that the index was built from. Empty boxes are never found.
class SpatialIndex {
 public:
  SpatialIndex() = default;
  explicit SpatialIndex(std::span<const Box> boxes);

  /// The index of `box_of(item)` for each of `items`.
  template <class Items, class BoxOf>
  static SpatialIndex Of(const Items& items, BoxOf box_of) {
    std::vector<Box> boxes;
    boxes.reserve(items.size());
    for (const auto& item : items) boxes.push_back(box_of(item));
    return SpatialIndex(boxes);
  }

  /// The index of points, or of triangles.
  template <class Items>
  static SpatialIndex Of(const Items& items) {
    return Of(items, [](const auto& item) { return Box::Around(item); });
  }

  /// Calls `visit(item)`, in no particular order, for each item whose box passes `wanted`. A box
  /// that holds a wanted box must be wanted too.
  template <class Wanted, class Visit>
  void Search(const Wanted& wanted, const Visit& visit) const {
    if (!items_.empty()) Descend(Root(), wanted, visit);
  }

  /// Calls `visit(item)`, in no particular order, for each item whose box meets `area`.
  template <class Visit>
  void ForEachMeeting(const Box& area, const Visit& visit) const {
    Search([&](const Box& box) { return box.Meets(area); }, visit);
  }

  /// The items whose boxes meet `area`, in ascending order.
  std::vector<std::uint32_t> Meeting(const Box& area) const;

  /// The items whose boxes come within `margin` of the segment, in ascending order.
  std::vector<std::uint32_t> AlongSegment(const PointCoords& a, const PointCoords& b,
                                          double margin = 0) const;

  /// Calls `visit(item, squared_distance)` from the box nearest to `p` outwards, for as long as it
  /// returns true. Items at one distance come in ascending order.
  template <class Visit>
  void ForEachByDistance(const PointCoords& p, const Visit& visit) const;

 private:
  static constexpr std::size_t kFanOut = 16;

  /// Level 0 holds the items' own boxes.
  struct Node {
    std::size_t level;
    std::size_t position;
  };

  Node Root() const { return {levels_.size() - 1, 0}; }
  const Box& BoxOfNode(Node node) const { return levels_[node.level][node.position]; }

  template <class Visit>
  void ForEachChild(Node node, const Visit& visit) const {
    const std::size_t first = node.position * kFanOut;
    const std::size_t end = std::min(first + kFanOut, levels_[node.level - 1].size());
    for (std::size_t i = first; i < end; ++i) visit(Node{node.level - 1, i});
  }

  template <class Wanted, class Visit>
  void Descend(Node node, const Wanted& wanted, const Visit& visit) const {
    ForEachChild(node, [&](Node child) {
      if (!wanted(BoxOfNode(child))) return;
      if (child.level == 0) {
        visit(items_[child.position]);
      } else {
        Descend(child, wanted, visit);
      }
    });
  }

  std::vector<std::uint32_t> items_;
  std::vector<std::vector<Box>> levels_;
};

template <class Visit>
void SpatialIndex::ForEachByDistance(const PointCoords& p, const Visit& visit) const {
  if (items_.empty()) return;
  struct Candidate {
    double squared_distance;
    std::int64_t item;  // -1 for an inner node, which is opened before items at its distance.
    Node node;
  };
  const auto farther = [](const Candidate& a, const Candidate& b) {
    return std::pair(a.squared_distance, a.item) > std::pair(b.squared_distance, b.item);
  };
  std::priority_queue<Candidate, std::vector<Candidate>, decltype(farther)> queue(farther);
  queue.push({0, -1, Root()});
  while (!queue.empty()) {
    const Candidate nearest = queue.top();
    queue.pop();
    if (nearest.item >= 0) {
      if (!visit(static_cast<std::uint32_t>(nearest.item), nearest.squared_distance)) return;
      continue;
    }
    ForEachChild(nearest.node, [&](Node child) {
      const std::int64_t item = child.level == 0 ? std::int64_t{items_[child.position]} : -1;
      queue.push({BoxOfNode(child).SquaredDistance(p), item, child});
    });
  }
}

}  // namespace geoplanix
