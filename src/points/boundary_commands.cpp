// Deleting or writing out the survey points inside boundaries that the user picks.
#include "host/application.h"
#include "host/data_files.h"
#include "host/polyline_picker.h"
#include "host/prompts.h"
#include "host/survey_points.h"
#include "points/boundaries.h"
#include "points/commands.h"
#include "points/point_file.h"
#include "text/strings.h"

namespace geoplanix {
namespace {

/// The survey points of model space, in its order, that a command may touch.
struct SurveyPointEntities {
  std::vector<acad::ObjectId> ids;
  PointList points;
};

/// The entities of the present survey point kind, of any letter case, on layers that are on,
/// thawed and unlocked.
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

/// The boundaries, picked before the point kind is asked for.
std::vector<PointList> PickBoundaries(std::string_view request) {
  PromptLine(request);
  const ClsSelectPoly picker;
  std::vector<PointList> boundaries;
  for (int number = 1; number <= picker.PolyNum(); ++number) {
    boundaries.push_back(picker.PolyVertex(number));
  }
  ChooseSurveyPointKind();
  return boundaries;
}

}  // namespace

void GC_DelPoint() {
  CommandPreamble();
  const std::vector<PointList> boundaries = PickBoundaries("请从屏幕上选取定义外边界的多段线！");
  SurveyPointEntities survey = AccessibleSurveyPoints();
  const PointSet points(std::move(survey.points));
  std::vector<bool> deleted(survey.ids.size());
  std::vector<acad::ObjectId> doomed;
  for (const PointList& boundary : boundaries) {
    for (const std::size_t i : points.Inside(boundary)) {
      if (!deleted[i]) doomed.push_back(survey.ids[i]);
      deleted[i] = true;
    }
  }
  ActiveDocument().Erase(doomed);
}

void GC_SecltPoint() {
  CommandPreamble();
  const std::vector<PointList> boundaries =
      PickBoundaries("请从屏幕上选取定义闭合区域外边界的多段线！");
  const std::string path = ShowOpenFileDialog("请输入文件名");
  if (path.empty()) return;
  ItemWriter file = CreateDataFile(path);
  const PointSet points(AccessibleSurveyPoints().points);
  std::size_t number = 0;
  for (const PointList& boundary : boundaries) {
    for (const std::size_t i : points.Inside(boundary)) {
      WriteNumberedPoint(file, ++number, points.Points()[i]);
    }
  }
  file.Commit();
}

}  // namespace geoplanix
