// A network in the drawing is nothing but its triangles: closed 3D polylines of three vertices.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "acad/document.h"

namespace geoplanix {

/// The colour of triangles that an edit has made by hand.
inline constexpr int kEditedColor = 200;

/// Takes every triangle, and other polylines and meshes with them.
acad::Filter TriangleFilter();

/// Prints `request` on a line of its own and lets the user pick into `set`. False for Escape.
bool PickTriangles(acad::SelectionSet& set, std::string_view request = "请从屏幕上选取三角网！");

/// The coordinates of an entity that is a triangle whose length is not 0.
std::optional<TriangleCoords> TinTriangle(const acad::Entities& drawing, acad::ObjectId entity);

/// Triangles, each with the entity that it was read from.
struct DrawnNetwork {
  TinCollection triangles;
  std::vector<acad::ObjectId> entities;
};

/// The triangles among `entities`, in their order. Everything else is passed over.
DrawnNetwork ReadTriangles(std::span<const acad::ObjectId> entities);

inline acad::ObjectId DrawTriangle(acad::Block& space, const TriangleCoords& triangle,
                                   const acad::Appearance& look = {}) {
  return space.Add3DPoly(triangle, true, look);
}

}  // namespace geoplanix
