#include "points/boundaries.h"

#include "geometry/polygon.h"
#include "host/application.h"
#include "host/survey_points.h"
#include "text/strings.h"

namespace geoplanix {

std::vector<std::uint32_t> PointSet::Inside(PointList boundary) const {
  const Polygon polygon(std::move(boundary));
  std::vector<std::uint32_t> inside = index_.Meeting(polygon.Extent());
  std::erase_if(inside, [&](std::uint32_t i) { return !polygon.Contains(points_[i]); });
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
