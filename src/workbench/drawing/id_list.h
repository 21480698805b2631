/*
 * Backs the ordered list of ids with a table of flags indexed by the id's value, so a lookup takes
 * constant time and needs no search.
 */
#pragma once

#include <span>
#include <vector>

#include "acad/entities.h"

namespace geoplanix::workbench {

/// Entities in the order in which they were added, each once.
class IdList {
 public:
  std::span<const acad::ObjectId> Items() const { return items_; }

  bool Contains(acad::ObjectId id) const {
    return Position(id) < listed_.size() && listed_[Position(id)];
  }

  void Add(std::span<const acad::ObjectId> ids) {
    for (const acad::ObjectId id : ids) {
      if (Contains(id)) continue;
      // Growing to about twice the id keeps resizes few while ids rise: id 10 makes room for 21
      // flags.
      if (Position(id) >= listed_.size()) listed_.resize(2 * Position(id) + 1);
      listed_[Position(id)] = true;
      items_.push_back(id);
    }
  }

  void Clear() {
    for (const acad::ObjectId id : items_) listed_[Position(id)] = false;
    items_.clear();
  }

 private:
  static std::size_t Position(acad::ObjectId id) { return static_cast<std::size_t>(id); }

  std::vector<acad::ObjectId> items_;
  std::vector<bool> listed_;
};

}  // namespace geoplanix::workbench
