/*
 * Gathers what the section commands need from the drawing: a picked line, the contours around it
 * and the survey points. Selection sets find the entities, which are then filtered by kind or
 * visibility and turned into plain coordinates for the samplers. The warnings for empty results
 * are kept here too.
 */
#include "sections/section_inputs.h"

#include <algorithm>

#include "host/application.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"

namespace geoplanix {
namespace {

constexpr double kAreaMargin = 0.001;

bool IsContourKind(acad::EntityKind kind) {
  return kind == acad::EntityKind::kPolyline3d || kind == acad::EntityKind::kPolyline2d ||
         kind == acad::EntityKind::kLightweightPolyline;
}

/// With its elevation, and its first vertex again at the end when it is closed.
PointList ContourVertices(const acad::Document& drawing, acad::ObjectId contour) {
  const auto coordinates = drawing.Coordinates(contour);
  PointList vertices(coordinates.begin(), coordinates.end());
  // The closing segment exists only as a flag on the polyline, so without the repeated vertex a
  // crossing there would be lost. With two vertices it would merely run back over the one segment.
  if (drawing.IsClosed(contour) && vertices.size() > 2) vertices.push_back(vertices.front());
  return vertices;
}

}  // namespace

std::optional<acad::ObjectId> PickPolyline(std::string_view prompt) {
  while (true) {
    // Declared inside the loop, so that a failed pick never sees the entity of an earlier round.
    std::optional<acad::ObjectId> picked;
    try {
      picked = CommandLine().GetEntity(prompt);
    } catch (const acad::Cancelled&) {
      return std::nullopt;
    }
    if (picked && ActiveDocument().Kind(*picked) == acad::EntityKind::kLightweightPolyline) {
      return picked;
    }
    // Reached after a pick that hit nothing or hit another kind of entity; the message tells
    // which.
    if (!OfferRetry(picked ? "你所选的不是多段线" : "你没有选取到对象")) return std::nullopt;
  }
}

PointList PolylineVertices(acad::ObjectId polyline) {
  PointList vertices;
  for (const PointCoords& p : ActiveDocument().Coordinates(polyline))
    vertices.push_back({p.x, p.y});
  return vertices;
}

ContourMap ReadContours(const Box& area, std::span<const acad::ObjectId> left_out) {
  const ScopedSelection set("XJDGXJ");
  // A little larger, so that a contour through a corner of the area is not lost by rounding.
  const Box around = area.Grown(kAreaMargin);
  // AutoCAD's crossing selection takes entities that are only partly inside, but finds only those
  // shown on the screen. DuanMianByDengGaoXian therefore has to zoom to the extents before it
  // calls this.
  set->SelectCrossing({around.min_x, around.min_y}, {around.max_x, around.max_y},
                      {.type = "*polyline"});
  const acad::Document& drawing = ActiveDocument();
  std::vector<PointList> contours;
  for (const acad::ObjectId id : set->Items()) {
    // The filter goes by a pattern of type names, so the kind is tested as well. The entities to
    // leave out are compared by object id.
    if (!IsContourKind(drawing.Kind(id)) || std::ranges::find(left_out, id) != left_out.end()) {
      continue;
    }
    contours.push_back(ContourVertices(drawing, id));
  }
  return ContourMap(std::move(contours));
}

PointList ReadAllSurveyPoints(bool on_view_only) {
  const ScopedSelection set("Xzwd");
  set->SelectAll(SurveyPointFilter());
  std::vector<acad::ObjectId> points(set->Items().begin(), set->Items().end());
  if (on_view_only) {
    const acad::Document& drawing = ActiveDocument();
    // An entity can be visible itself while its layer is not on view, so both are tested. Erasing
    // keeps the order of the rest, which later decides between equally near points.
    std::erase_if(points, [&](acad::ObjectId id) {
      return !drawing.IsVisible(id) || !drawing.LayerOf(id).IsOnView();
    });
  }
  return ReadSurveyPoints(points);
}

void WarnNoContourCrossed() {
  Warn(
      "程序将不能继续进行有可能有以下原因:\r\n"
      "1、你所选取的剖面轴线和图形中的等高线没有相交或是没有选取剖面线；\r\n"
      "2、你当前的图形中所表示的等高线不是由多段线表示；\r\n"
      "3、第1情况请另外选择剖面线；\r\n"
      "4、第2种情况请你将图中表示等高线的线型转化成多段线后再执行本命令。");
}

void WarnNoStartElevation() {
  Warn(
      "当前剖面线的起点的周围可用于计算的点太少，\r\n"
      "为避免太大的误差程序将终止计算。\r\n"
      "请你调整剖面的起点或是在周围增加适当的点数后重新运行。");
}

void WarnNoSurveyPoints() {
  Warn(kWrongPointKindHint +
       "\r\n2、当前图形中在所选剖面线的周围点太稀少，得到的结果偏差太大，程序将停止计算。");
}

}  // namespace geoplanix
