/*
 * Makes a selection set under a given name, first deleting those that already have it.
 */
#include "host/selection_sets.h"

#include "host/application.h"

namespace geoplanix {

std::shared_ptr<acad::SelectionSet> NewSelectionSet(std::string_view name) {
  acad::Document& drawing = ActiveDocument();
  for (const auto& set : drawing.SelectionSets()) {
    if (set->Name() == name) set->Delete();
  }
  return drawing.AddSelectionSet(name);
}

}  // namespace geoplanix
