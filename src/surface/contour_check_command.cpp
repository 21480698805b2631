#include "host/application.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "surface/commands.h"
#include "surface/contour_lines.h"
#include "surface/contours.h"

namespace geoplanix {
namespace {

constexpr int kIndexLineweight = 40;

/// Throws before anything is moved when a contour cannot be changed. What is no contour, such as
/// a mesh, is left alone and may lie on a locked layer.
void RequireUnlocked(const acad::Document& drawing, std::span<const acad::ObjectId> contours) {
  for (const acad::ObjectId contour : contours) {
    if (!ContourElevation(drawing, contour)) continue;
    const acad::Layer& layer = drawing.LayerOf(contour);
    if (layer.IsLocked()) throw Error("图层“" + layer.Name() + "”已锁定，不能整理其上的等高线");
  }
}

}  // namespace

void GC_DengGaoXianJianCha() {
  CommandPreamble();
  acad::Document& drawing = ActiveDocument();
  const auto contours = NewSelectionSet("XianJiHe");
  const acad::Filter filter{.type = kContourType, .visible_only = true};
  acad::Layer& undigitised = drawing.AddLayer("待数字化");
  acad::Layer& index = ColoredLayer("计曲线", 210);
  acad::Layer& ordinary = ColoredLayer("等高线", 253);
  undigitised.SetColor(1);
  // An interval of 0 has no index contours: it is asked for again.
  const double interval = CommandLine().GetReal("\r\n请输入本图所使用的等高距：", acad::kNoZero);
  PromptLine("请从屏幕上选取等高线！");
  contours->SelectOnScreen(filter);

  RequireUnlocked(drawing, contours->Items());
  int missing = 0;
  for (const acad::ObjectId contour : contours->Items()) {
    const std::optional<double> elevation = ContourElevation(drawing, contour);
    if (!elevation) continue;
    if (*elevation == 0) {
      drawing.SetLayer(contour, undigitised);
      ++missing;
    } else if (IsIndexLevel(*elevation, interval)) {
      drawing.SetLayer(contour, index);
      drawing.SetLineweight(contour, kIndexLineweight);
      drawing.SetColor(contour, acad::kByLayer);
    } else {
      drawing.SetLayer(contour, ordinary);
      drawing.SetColor(contour, acad::kByLayer);
    }
  }
  if (missing != 0) {
    Warn("可能未被数字化的等高线!\r\n共计：" + std::to_string(missing) +
             "  条\r\n已加入图层：待数字化",
         "提醒您！");
  } else {
    drawing.SetActiveLayer(drawing.AddLayer("0"));
  }
  contours->Clear();
  drawing.Regen();
}

}  // namespace geoplanix
