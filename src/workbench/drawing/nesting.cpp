#include "workbench/drawing/nesting.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "workbench/drawing/block.h"

namespace geoplanix::workbench {
namespace {

struct Node {
  int height = 0;                     ///< How deep references nest in the block.
  std::size_t open = 0;               ///< Of its references, those to blocks not yet measured.
  std::vector<std::size_t> holds;     ///< Its references, as links.
  std::vector<std::size_t> shown_by;  ///< The links that show the block.
};

/// The blocks, in the order of the table, with the references between them.
class Nesting {
 public:
  explicit Nesting(const Drawing& drawing) {
    for (const Block* block : drawing.BlockTable().Records()) {
      const std::size_t holder = NodeOf(block);
      block->ForEach([&](ObjectId id, const Entity& entity) {
        const auto* reference = entity.As<Reference>();
        if (reference == nullptr) return;
        const std::size_t shown = NodeOf(reference->block);
        // Of many references from one block to another, as of markers, the first stands for all.
        if (!linked_.insert({holder, shown}).second) return;
        nodes_[holder].holds.push_back(links_.size());
        nodes_[shown].shown_by.push_back(links_.size());
        links_.push_back({holder, shown, id});
      });
    }
  }

  /// From the blocks that show no others up to those that show them.
  std::optional<NestingFault> Measure() {
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      nodes_[i].open = nodes_[i].holds.size();
      if (nodes_[i].open == 0) ready.push_back(i);
    }
    std::size_t measured = 0;
    while (!ready.empty()) {
      const std::size_t node = ready.back();
      ready.pop_back();
      ++measured;
      const int height = nodes_[node].height + 1;
      for (const std::size_t link : nodes_[node].shown_by) {
        if (height > kDeepestNesting) return NestingFault{links_[link].reference};
        Node& holder = nodes_[links_[link].holder];
        holder.height = std::max(holder.height, height);
        if (--holder.open == 0) ready.push_back(links_[link].holder);
      }
    }
    if (measured == nodes_.size()) return std::nullopt;
    return Cycle();
  }

 private:
  struct Link {
    std::size_t holder;
    std::size_t shown;
    ObjectId reference;
  };

  std::size_t NodeOf(const Block* block) {
    const auto [found, added] = index_.try_emplace(block, nodes_.size());
    if (added) nodes_.emplace_back();
    return found->second;
  }

  /// A link to a block still open, from a block still open.
  std::size_t OpenLink(std::size_t node) const {
    return *std::ranges::find_if(
        nodes_[node].holds, [&](std::size_t link) { return nodes_[links_[link].shown].open > 0; });
  }

  /// A reference on a cycle. Each block left open shows another one left open, so following
  /// them from the first comes round to one already passed.
  NestingFault Cycle() const {
    std::size_t node =
        std::ranges::find_if(nodes_, [](const Node& n) { return n.open > 0; }) - nodes_.begin();
    std::vector<bool> passed(nodes_.size());
    while (!passed[node]) {
      passed[node] = true;
      node = links_[OpenLink(node)].shown;
    }
    return {links_[OpenLink(node)].reference, true};
  }

  struct PairHash {
    std::size_t operator()(const std::pair<std::size_t, std::size_t>& pair) const {
      return std::hash<std::size_t>()(pair.first * 0x9E3779B97F4A7C15ULL ^ pair.second);
    }
  };

  std::unordered_map<const Block*, std::size_t> index_;
  std::unordered_set<std::pair<std::size_t, std::size_t>, PairHash> linked_;
  std::vector<Node> nodes_;
  std::vector<Link> links_;
};

}  // namespace

std::optional<NestingFault> FindNestingFault(const Drawing& drawing) {
  return Nesting(drawing).Measure();
}

}  // namespace geoplanix::workbench
