// The offset report: how far the points of a file lie from a structure line.
#include "geometry/polygon.h"
#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/commands.h"
#include "points/labels.h"
#include "points/marker_block.h"
#include "points/offsets.h"
#include "points/point_file.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

struct PickedLine {
  PointList vertices;  ///< In plan.
  bool closed = false;
};

/// The first lightweight polyline that the user picks; none when nothing is picked.
PickedLine PickStructureLine() {
  const ScopedSelection picked("bianxian");
  PromptLine("请从屏幕上选取定义外边界的多段线！");
  picked->SelectOnScreen({.type = "lwpolyline"});
  PickedLine line;
  if (picked->Items().empty()) return line;
  const acad::Document& drawing = ActiveDocument();
  const acad::ObjectId polyline = picked->Items()[0];
  for (const PointCoords& v : drawing.Coordinates(polyline)) line.vertices.push_back({v.x, v.y});
  line.closed = drawing.IsClosed(polyline);
  return line;
}

/// The report: the records inside the line's polygon first, then the others, each in file order.
void WriteOffsetReport(const std::string& path, const std::vector<PointRecord>& records,
                       const PickedLine& line) {
  const StructureLine structure(line.vertices, line.closed);
  const Polygon polygon(line.vertices);
  std::vector<bool> inside(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) inside[i] = polygon.Contains(records[i].point);
  ItemWriter report = CreateDataFile(path);
  for (const bool wanted : {true, false}) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (inside[i] != wanted) continue;
      const PointRecord& r = records[i];
      report.WriteItems(r.name, r.code, r.point.x, r.point.y, r.point.z,
                        structure.OffsetOf(r.point));
    }
  }
  report.Commit();
}

/// A marker at every record, and its name beside it unless `label_height` is none.
std::vector<acad::ObjectId> DrawMarkers(const std::vector<PointRecord>& records,
                                        std::optional<double> label_height) {
  acad::Block& space = ModelSpace();
  const acad::Block& marker = ActiveDocument().AddBlock(kMarkerBlockName);
  std::vector<acad::ObjectId> markers;
  markers.reserve(records.size());
  for (const PointRecord& record : records) {
    markers.push_back(space.InsertBlock(marker, record.point));
    const std::string label = NameLabel(record.name);
    if (label_height && !label.empty()) space.AddText(label, record.point, *label_height);
  }
  return markers;
}

/// Points are shown plain, as large as their labels.
void ShowPoints(std::optional<double> label_height) {
  acad::Document& drawing = ActiveDocument();
  drawing.SetVariable("PDMODE", 0);
  if (label_height) drawing.SetVariable("PDSIZE", *label_height);
  ZoomApplication().ZoomExtents();
}

}  // namespace

void GC_PianCa() {
  CommandPreamble();
  const std::string path = ShowOpenFileDialog("请输入文件名");
  ExtendMarkerBlock();
  if (path.empty()) return;
  // The whole file is checked before anything is drawn.
  const std::vector<PointRecord> records = ReadPointRecords(OpenDataFile(path), StopAt::kTwoBlanks);
  const std::string height_text = CommandLine().GetString("\r\n输入点号标签高度:");
  std::optional<double> label_height = ParseNumber(height_text);
  if (label_height && *label_height <= 0) label_height.reset();
  if (!label_height) PromptLine("标签高度不是正数，点号不标注。");

  const std::vector<acad::ObjectId> markers = DrawMarkers(records, std::nullopt);
  ShowPoints(label_height);
  const PickedLine line = PickStructureLine();
  WriteOffsetReport(path + "_pian", records, line);
  ActiveDocument().Erase(markers);
  DrawMarkers(records, label_height);
  ShowPoints(label_height);
}

}  // namespace geoplanix
