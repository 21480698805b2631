/*
 * Turns survey points picked on screen into a 3D mesh on a layer of its own. The points are read
 * from the selection first, spacing and scale are then asked for, and the grid is sized before its
 * vertices are filled, as the interpolation fills the grid that the sizing returns.
 */
#include <cmath>

#include "geometry/box.h"
#include "host/application.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "surface/commands.h"
#include "surface/mesh.h"
#include "text/numbers.h"

namespace geoplanix {

void Add3dMesh() {
  CommandPreamble();
  const auto picked = NewSelectionSet("PointSelect");
  PromptLine("请从屏幕上框选地形点:");
  ChooseSurveyPointKind();
  picked->SelectOnScreen(SurveyPointFilter());
  if (picked->Items().size() < 3) {
    Tell(kWrongPointKindHint + "\r\n2、你所选取的点的数量太少。");
    picked->Delete();
    return;
  }
  const PointList points = ReadSurveyPoints(picked->Items());
  const std::optional<double> spacing = AskPositive("\r\n命令：请输入网格间距:");
  if (!spacing) return;
  const std::optional<double> scale = AskPositive("\r\n命令：请指定高程比例:");
  if (!scale) return;
  Prompt("\r\n命令：计算中.......,请稍待。\r");

  MeshGrid mesh = MeshSize(points, *spacing);
  const Box extent = Box::Around(points);
  // A double, so that `row / spacings_along_y` keeps its fraction. A height of 90 at a spacing of
  // 10 gives 10, and row 5 then reports 50%.
  const double spacings_along_y = extent.Height() / *spacing + 1;
  InterpolateMesh(points, *spacing, *scale, mesh, [&](int row) {
    Prompt("命令：内插点计算完成" + PlainText(std::floor(row / spacings_along_y * 100)) + "%\r\n");
  });
  acad::Layer& layer = ColoredLayer("三维网格", 161);
  ModelSpace().Add3DMesh(mesh.rows, mesh.columns, mesh.vertices, {.layer = &layer});
  PromptLine("命令：三维网格已生成，请用“着色”命令着色后，用三维动态观察器观看。");
}

}  // namespace geoplanix
