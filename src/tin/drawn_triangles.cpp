/*
 * Finds the network's triangles among drawing entities. Selection filters only by a broad entity
 * type, so whatever was selected has to pass through ReadTriangles, where TinTriangle tests each
 * entity.
 */
#include "tin/drawn_triangles.h"

#include "host/application.h"
#include "host/prompts.h"

namespace geoplanix {

acad::Filter TriangleFilter() { return {.type = "polyline"}; }

bool PickTriangles(acad::SelectionSet& set, std::string_view request) {
  PromptLine(request);
  return set.SelectOnScreen(TriangleFilter());
}

std::optional<TriangleCoords> TinTriangle(const acad::Entities& drawing, acad::ObjectId entity) {
  if (drawing.Kind(entity) != acad::EntityKind::kPolyline3d) return std::nullopt;
  const auto v = drawing.Coordinates(entity);
  if (v.size() != 3 || !drawing.IsClosed(entity)) return std::nullopt;
  // Only three identical vertices are refused; a triangle with two equal ones still passes.
  if (v[0] == v[1] && v[1] == v[2]) return std::nullopt;
  return TriangleCoords{v[0], v[1], v[2]};
}

DrawnNetwork ReadTriangles(std::span<const acad::ObjectId> entities) {
  const acad::Document& drawing = ActiveDocument();
  DrawnNetwork network;
  network.triangles.reserve(entities.size());
  network.entities.reserve(entities.size());
  for (const acad::ObjectId entity : entities) {
    // Both lists grow together, so that one index finds a triangle and its entity.
    if (const auto triangle = TinTriangle(drawing, entity)) {
      network.triangles.push_back(*triangle);
      network.entities.push_back(entity);
    }
  }
  return network;
}

}  // namespace geoplanix
