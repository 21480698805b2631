/*
 * Fills a set by running the drawing's selection functions and adding their results to what it
 * already holds. Each selecting method first obtains the drawing through one check, which throws
 * once the set has been deleted.
 */
#include "workbench/drawing/selection_set.h"

#include <utility>

#include "text/error.h"
#include "workbench/drawing/selection.h"

namespace geoplanix::workbench {

bool SelectionSet::SelectOnScreen(const acad::Filter& filter) {
  Screen* screen = LiveDrawing().screen_;
  IdList picked;
  // Picking into a separate list leaves the set as it was when the pick fails.
  if (screen == nullptr || !screen->Pick(filter, picked)) return false;
  items_.Add(picked.Items());
  return true;
}

void SelectionSet::SelectAll(const acad::Filter& filter) {
  LiveDrawing().ModelSpace().ForEach([&](ObjectId id, const Entity& entity) {
    // View is not checked here, so entities that are not on view are taken as well.
    if (Passes(entity, filter)) items_.Add({&id, 1});
  });
}

void SelectionSet::SelectCrossing(const PointCoords& corner, const PointCoords& opposite,
                                  const acad::Filter& filter) {
  items_.Add(workbench::SelectCrossing(LiveDrawing(), Box::Around(corner, opposite), filter));
}

void SelectionSet::SelectByPolygon(acad::PolygonMode mode, std::span<const PointCoords> points,
                                   const acad::Filter& filter) {
  items_.Add(workbench::SelectByPolygon(LiveDrawing(), mode, points, filter));
}

void SelectionSet::Delete() noexcept {
  items_ = {};
  // Clearing the pointer first makes a second call harmless. Erasing may destroy this very object,
  // so no member may be touched afterwards.
  if (Drawing* drawing = std::exchange(drawing_, nullptr)) {
    std::erase_if(drawing->sets_, [this](const auto& set) { return set.get() == this; });
  }
}

const Drawing& SelectionSet::LiveDrawing() const {
  if (drawing_ == nullptr) throw Error("选择集 " + name_ + " 已被删除");
  return *drawing_;
}

}  // namespace geoplanix::workbench
