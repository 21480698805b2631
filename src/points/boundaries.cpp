#include "points/boundaries.h"

#include "geometry/polygon.h"
#include "host/application.h"
#include "host/survey_points.h"
#include "text/strings.h"

namespace geoplanix {

std::vector<std::size_t> PointsInside(std::span<const PointCoords> points, PointList boundary) {
  const Polygon polygon(std::move(boundary));
  std::vector<std::size_t> inside;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (polygon.Contains(points[i])) inside.push_back(i);
  }
  return inside;
}

SurveyPointEntities AccessibleSurveyPoints() {
  const acad::Document& drawing = ActiveDocument();
  const std::string& kind = SurveyPointKind();
  const bool entities = kind == kPointEntityKind;
  const acad::Layer* last_layer = nullptr;
  bool accessible = false;
  SurveyPointEntities found;
  for (const acad::ObjectId id : ModelSpace().Items()) {
    const acad::EntityKind entity_kind = drawing.Kind(id);
    if (entities ? entity_kind != acad::EntityKind::kPoint
                 : entity_kind != acad::EntityKind::kBlockReference ||
                       !EqualIgnoringCase(drawing.BlockName(id), kind)) {
      continue;
    }
    const acad::Layer& layer = drawing.LayerOf(id);
    if (&layer != last_layer) {
      last_layer = &layer;
      accessible = layer.IsOnView() && !layer.IsLocked();
    }
    if (!accessible) continue;
    found.ids.push_back(id);
    found.points.push_back(drawing.Coordinates(id)[0]);
  }
  return found;
}

}  // namespace geoplanix
