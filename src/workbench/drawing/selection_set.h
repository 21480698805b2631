/*
 * Implements the selection set of the `acad` interface as a named list of ids tied to one drawing.
 * It refers to the drawing without owning it, so the drawing must outlive its use.
 */
#pragma once

#include "acad/selection.h"
#include "workbench/drawing/drawing.h"
#include "workbench/drawing/id_list.h"

namespace geoplanix::workbench {

class SelectionSet final : public acad::SelectionSet {
 public:
  SelectionSet(Drawing& drawing, std::string name) : drawing_(&drawing), name_(std::move(name)) {}

  const std::string& Name() const override { return name_; }
  // The span points into the list itself, so adding to the set or clearing it can invalidate it.
  std::span<const ObjectId> Items() const override { return items_.Items(); }
  bool SelectOnScreen(const acad::Filter& filter) override;
  void SelectAll(const acad::Filter& filter) override;
  void SelectCrossing(const PointCoords& corner, const PointCoords& opposite,
                      const acad::Filter& filter) override;
  void SelectByPolygon(acad::PolygonMode mode, std::span<const PointCoords> points,
                       const acad::Filter& filter) override;
  // Needs no drawing, so it works on a deleted set too.
  void Clear() override { items_.Clear(); }
  void Delete() noexcept override;

 private:
  const Drawing& LiveDrawing() const;

  Drawing* drawing_;  ///< Null once the set is deleted.
  std::string name_;
  IdList items_;
};

}  // namespace geoplanix::workbench
