// The four commands that draw the points of a survey point file, one item for each record.
#include "host/application.h"
#include "host/data_files.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/survey_points.h"
#include "points/commands.h"
#include "points/labels.h"
#include "points/marker_block.h"
#include "points/point_file.h"

namespace geoplanix {
namespace {

enum class PlotItem { kPosition, kElevation, kName, kElevationBlock };

/// The layer of the labels or the elevation blocks; the markers go on the current layer.
struct PlotLayer {
  const char* name;
  int color;
};

constexpr const char* kElevationBlockName = "TuMianpoint";

/// The block "TuMianpoint": a disc of radius h / 3, filled in the colour of the current layer.
/// Each record gives it an attribute definition of its own before it is inserted.
class ElevationBlock {
 public:
  explicit ElevationBlock(double height)
      : block_(EmptyBlock(kElevationBlockName)), height_(height) {
    const acad::ObjectId circle = block_.AddCircle({}, height / 3);
    block_.AddHatch(circle, "CYLINDER", {.color = ActiveDocument().ActiveLayer().Color()});
  }

  void Insert(const PointCoords& at, const acad::Layer& layer) {
    if (attribute_ != acad::ObjectId::kNone) ActiveDocument().Delete(attribute_);
    attribute_ = block_.AddAttribute({.tag = "高 程",
                                      .prompt = "高程点",
                                      .value = ElevationLabel(at.z),
                                      .height = height_,
                                      .mode = acad::AttributeDefinition::kVerify});
    ModelSpace().InsertBlock(block_, at, {.layer = &layer});
  }

 private:
  acad::Block& block_;
  double height_;
  acad::ObjectId attribute_ = acad::ObjectId::kNone;
};

/// Draws what `item` asks for at each point: a marker and perhaps its label, or an elevation
/// block. `names` are needed only for name labels.
void DrawRecords(PlotItem item, const PointList& points, const std::vector<ItemValue>& names,
                 double height, const acad::Layer* layer, ElevationBlock* elevation_block) {
  acad::Block& space = ModelSpace();
  const acad::Block& marker = ActiveDocument().AddBlock(kMarkerBlockName);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointCoords& point = points[i];
    if (elevation_block != nullptr) {
      elevation_block->Insert(point, *layer);
      continue;
    }
    space.InsertBlock(marker, point);
    if (item == PlotItem::kPosition) continue;
    const std::string text =
        item == PlotItem::kElevation ? ElevationLabel(point.z) : NameText(names[i]);
    space.AddText(text, point, height, 0, {.layer = layer});
  }
}

void PlotSurveyPoints(PlotItem item, const char* height_prompt, std::optional<PlotLayer> labels) {
  CommandPreamble();
  if (item == PlotItem::kElevation || item == PlotItem::kElevationBlock) Prompt("命令: \r\n");
  acad::Document& drawing = ActiveDocument();
  if (item != PlotItem::kElevationBlock) RedefineMarkerBlock();
  double height = 1;
  if (height_prompt != nullptr) {
    const std::optional<double> answer = AskPositive(height_prompt);
    if (!answer) return;
    height = *answer;
  }
  std::optional<ElevationBlock> elevation_block;
  if (item == PlotItem::kElevationBlock) {
    elevation_block.emplace(height);
  } else {
    drawing.SetVariable("PDMODE", 35);
    drawing.SetVariable("PDSIZE", item == PlotItem::kPosition ? 1 : height / 3);
  }
  const std::string path = ShowOpenFileDialog("请输入数据文件");
  if (path.empty()) return;
  // The whole file is checked before anything is drawn.
  PointList points;
  std::vector<ItemValue> names;
  if (item == PlotItem::kName) {
    for (PointRecord& record : ReadPointRecords(OpenDataFile(path), StopAt::kEmptyName)) {
      points.push_back(record.point);
      names.push_back(std::move(record.name));
    }
  } else {
    points = ReadPoints(OpenDataFile(path), StopAt::kEmptyName);
  }
  const acad::Layer* layer = labels ? &ColoredLayer(labels->name, labels->color) : nullptr;
  DrawRecords(item, points, names, height, layer, elevation_block ? &*elevation_block : nullptr);
  ZoomApplication().ZoomExtents();
}

}  // namespace

void GCDianWei() { PlotSurveyPoints(PlotItem::kPosition, nullptr, std::nullopt); }

void GCZanGaoCeng() {
  PlotSurveyPoints(PlotItem::kElevation, "请输入标注高程的文字高度:", PlotLayer{"高程", 1});
}

void GCYiWaiDian() {
  PlotSurveyPoints(PlotItem::kName, "请输入标注点号的文字高度:", PlotLayer{"点号", 2});
}

void GCTuMianGaoCeng() {
  PlotSurveyPoints(PlotItem::kElevationBlock, "请输入图面中高程标注高度:", PlotLayer{"高程点", 1});
}

}  // namespace geoplanix
