// Cutting a point file down to the survey points that the drawing has inside boundaries.
#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/commands.h"
#include "points/matching.h"

namespace geoplanix {
namespace {

/// A record matches a survey point when X and Y each differ by less than this.
constexpr double kSameRecord = 0.0001;

/// The survey points inside each boundary in turn, as the drawing's window selection finds them.
PointList PointsInsideEach(std::span<const acad::ObjectId> boundaries, acad::SelectionSet& points,
                           const acad::Filter& filter) {
  const acad::Document& drawing = ActiveDocument();
  PointList found;
  for (const acad::ObjectId boundary : boundaries) {
    PointList polygon;
    for (const PointCoords& v : drawing.Coordinates(boundary)) polygon.push_back({v.x, v.y});
    ZoomApplication().ZoomExtents();
    points.Clear();
    points.SelectByPolygon(acad::PolygonMode::kWindow, polygon, filter);
    const PointList inside = ReadSurveyPoints(points.Items());
    found.insert(found.end(), inside.begin(), inside.end());
  }
  return found;
}

}  // namespace

void FileCompare() {
  CommandPreamble();
  acad::Document& drawing = ActiveDocument();
  const ScopedVariable point_size("PDSIZE", drawing.GetVariable("PDSIZE"));
  const ScopedVariable point_mode("PDMODE", 0);
  const ScopedSelection boundaries("bianxian");
  const ScopedSelection points("dian");
  PromptLine("请从屏幕上选取定义闭合区域外边界的多段线！");
  boundaries->SelectOnScreen({.type = "lwpolyline"});
  ChooseSurveyPointKind();
  const acad::Filter filter = SurveyPointFilter();
  const std::string output_path = ShowOpenFileDialog("请指定生成的数据文件名");
  const PointList found = PointsInsideEach(boundaries->Items(), *points, filter);
  const std::string source_path = ShowOpenFileDialog("请选择需要匹配的源文件");
  if (output_path.empty() || source_path.empty()) return;
  // The source is read whole before the output takes its place, so both may be one file.
  const std::vector<PointRecord> records =
      ReadPointRecords(OpenDataFile(source_path), StopAt::kEmptyName);
  ItemWriter output = CreateDataFile(output_path);
  for (const std::size_t i : MatchRecords(found, records, kSameRecord)) {
    const PointRecord& r = records[i];
    output.WriteItems(r.name, r.code, r.point.x, r.point.y, r.point.z);
  }
  output.Commit();
}

}  // namespace geoplanix
