#pragma once

#include <memory>
#include <string_view>

#include "acad/selection.h"

namespace geoplanix {

/// A new, empty set in the active drawing, in place of any that has exactly this name.
std::shared_ptr<acad::SelectionSet> NewSelectionSet(std::string_view name);

/// A new selection set that is deleted with its guard.
class ScopedSelection {
 public:
  explicit ScopedSelection(std::string_view name) : set_(NewSelectionSet(name)) {}
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;
  ~ScopedSelection() { set_->Delete(); }

  acad::SelectionSet& operator*() const { return *set_; }
  acad::SelectionSet* operator->() const { return set_.get(); }

 private:
  std::shared_ptr<acad::SelectionSet> set_;
};

}  // namespace geoplanix
