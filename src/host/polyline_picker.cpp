/*
 * Lets the user pick polylines into a named selection set and reads their vertices by number. The
 * vertices come from the active document at the time of the call, not from a copy made when
 * picking.
 */
#include "host/polyline_picker.h"

#include "host/application.h"
#include "host/selection_sets.h"

namespace geoplanix {
namespace {

bool IsReadable(acad::ObjectId polyline) {
  const acad::EntityKind kind = ActiveDocument().Kind(polyline);
  return kind == acad::EntityKind::kPolyline3d || kind == acad::EntityKind::kLightweightPolyline;
}

}  // namespace

PointList PlanVertices(acad::ObjectId polyline) {
  if (!IsReadable(polyline)) return {};
  const acad::Document& drawing = ActiveDocument();
  PointList vertices;
  for (const PointCoords& p : drawing.Coordinates(polyline)) vertices.push_back({p.x, p.y});
  // A closed triangle gives four points. The emptiness test must stay, as `front` needs an
  // element.
  if (drawing.IsClosed(polyline) && !vertices.empty()) vertices.push_back(vertices.front());
  return vertices;
}

// Members are initialised in declaration order, so `set_` exists before the selection uses it.
ClsSelectPoly::ClsSelectPoly()
    : set_(NewSelectionSet("PolySelection")),
      cancelled_(!set_->SelectOnScreen({.type = "*polyline"})) {}

acad::ObjectId ClsSelectPoly::PolyObjID(int number) const {
  return number >= 1 && number <= PolyNum() ? set_->Items()[number - 1] : acad::ObjectId::kNone;
}

PointList ClsSelectPoly::PolyVertex(int number) const {
  const acad::ObjectId polyline = PolyObjID(number);
  return polyline == acad::ObjectId::kNone ? PointList() : PlanVertices(polyline);
}

std::optional<FlatPointArray> ClsSelectPoly::PolyPointList(int number) const {
  // Keeps a number that was not picked (`nullopt`) apart from a picked entity without readable
  // vertices (an empty array).
  if (PolyObjID(number) == acad::ObjectId::kNone) return std::nullopt;
  FlatPointArray flat;
  for (const PointCoords& p : PolyVertex(number)) flat.insert(flat.end(), {p.x, p.y, p.z});
  return flat;
}

double ClsSelectPoly::LenthOfPoly(int number) const {
  if (PolyNum() == 0) return 0;
  const acad::ObjectId polyline = PolyObjID(number);
  return IsReadable(polyline) ? ActiveDocument().Length(polyline) : 0;
}

}  // namespace geoplanix
