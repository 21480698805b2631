// Finding the entities of model space by their real shapes in plan. Every function gives only
// what passes the filter and is on view, oldest first unless it says otherwise.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "acad/selection.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix::workbench {

/// How near a typed point must come to hit something, in drawing units.
inline constexpr double kPickDistance = 0.001;

/// The name of the entity's type in filters and in files: "POLYLINE", "INSERT".
std::string_view TypeName(const Entity& entity);

bool Passes(const Entity& entity, const acad::Filter& filter);

std::vector<ObjectId> SelectOnView(const Drawing& drawing, const acad::Filter& filter);

/// What comes within `distance` of `p`.
std::vector<ObjectId> SelectAt(const Drawing& drawing, const PointCoords& p, double distance,
                               const acad::Filter& filter);

/// What lies wholly in `window`.
std::vector<ObjectId> SelectWindow(const Drawing& drawing, const Box& window,
                                   const acad::Filter& filter);

/// What lies at least partly in `window`. A window of no size picks at its point.
std::vector<ObjectId> SelectCrossing(const Drawing& drawing, const Box& window,
                                     const acad::Filter& filter);

std::vector<ObjectId> SelectByPolygon(const Drawing& drawing, acad::PolygonMode mode,
                                      std::span<const PointCoords> points,
                                      const acad::Filter& filter);

/// The nearest point within `distance` of `p` that the `acad::SnapMode` flags allow, with its
/// elevation. Of equally near ones, that of the newest entity.
std::optional<PointCoords> Snap(const Drawing& drawing, const PointCoords& p, double distance,
                                int modes);

}  // namespace geoplanix::workbench
