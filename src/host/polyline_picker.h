#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "acad/selection.h"

namespace geoplanix {

/// Vertices as the host hands them over: x, y and z of each in turn.
using FlatPointArray = std::vector<double>;

/// The vertices of a 3D or lightweight polyline at elevation 0, the first repeated at the end when
/// it is closed. An arc counts by its ends. Other kinds have none.
PointList PlanVertices(acad::ObjectId polyline);

/// Making one lets the user pick polylines on screen. They are numbered from 1.
class ClsSelectPoly {
 public:
  ClsSelectPoly();

  /// True when the user pressed Escape. Nothing is picked then.
  bool WasCancelled() const { return cancelled_; }

  int PolyNum() const { return static_cast<int>(set_->Items().size()); }

  /// `kNone` for a number that was not picked.
  acad::ObjectId PolyObjID(int number) const;

  /// The `PlanVertices`; none for a number that was not picked.
  PointList PolyVertex(int number) const;

  /// The same, flat; none at all for a number that was not picked.
  std::optional<FlatPointArray> PolyPointList(int number) const;

  /// 0 when nothing was picked, and for the kinds that have no `PlanVertices`. Otherwise throws
  /// for a number that was not picked.
  double LenthOfPoly(int number) const;

 private:
  std::shared_ptr<acad::SelectionSet> set_;
  bool cancelled_;
};

}  // namespace geoplanix
