#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "geometry/tolerances.h"
#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/point_file.h"
#include "text/numbers.h"
#include "tin/commands.h"
#include "tin/drawn_triangles.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using Clock = std::chrono::steady_clock;

/// True when the user wants to watch the network grow. Escape counts as Enter when `lenient`.
bool AskShowConstruction(bool lenient) {
  const char* prompt = "\r\n命令：(1)显示三角网生成过程；(2)不显示三角网生成过程 <1>";
  try {
    return AskKeyword(prompt, "1 2", "1") == "1";
  } catch (const acad::Cancelled&) {
    if (lenient) return true;
    throw;
  }
}

/// "hh:mm:ss", the hours counted round the clock.
std::string ClockTime(Clock::duration elapsed) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

bool IsWithinReach(const PointCoords& p) {
  return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) <= tolerance::kFarthestCoordinate;
}

/// Triangulates, draws the network on the current layer and reports on the command line. Points
/// that the kernel cannot compute exactly, which only a drawing can hold, draw nothing.
void BuildTriangleNet(const PointList& points, bool show) {
  if (!std::ranges::all_of(points, IsWithinReach)) {
    return Warn("点的坐标超出可以计算的范围（绝对值不能大于 " +
                    PlainText(tolerance::kFarthestCoordinate) + "），不能生成三角网",
                "错误");
  }
  PromptLine("命令：计算中.......,请等待。");
  const auto start = Clock::now();
  const TinCollection triangles = TriangulatePoints(points);
  acad::Block& space = ModelSpace();
  acad::Document& drawing = ActiveDocument();
  if (show) {
    // The growth is shown in its order, one triangle after the other.
    for (const TriangleCoords& t : triangles) drawing.Update(DrawTriangle(space, t));
  }
  const auto end = Clock::now();
  if (!show) {
    for (const TriangleCoords& t : triangles) DrawTriangle(space, t);
  }
  Prompt("用点" + std::to_string(points.size()) + "个，共生成" + std::to_string(triangles.size()) +
         "个三角形；耗时:" + ClockTime(end - start) + "\r\n");
}

}  // namespace

void ExtendTriangleByFile() {
  CommandPreamble();
  const std::string path = ShowOpenFileDialog("请输入数据文件");
  if (path.empty()) return;
  // The whole file is read and checked before anything is drawn.
  const PointList points = ReadPoints(OpenDataFile(path), StopAt::kTwoBlanks);
  if (points.size() < 3) return Warn("少于三点不能生成三角形", "错误");
  PointCoords low{999999999, 999999999};
  PointCoords high{0, 0};
  for (const PointCoords& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const bool show = AskShowConstruction(true);
  HostApplication().ZoomWindow(low, high);
  BuildTriangleNet(points, show);
}

void ExtendTriangleOnScreen() {
  CommandPreamble();
  ScopedSelection set("Xzwd");
  ChooseSurveyPointKind();
  Prompt("请框选要处理的点!\r\n");
  set->SelectOnScreen(SurveyPointFilter());
  if (set->Items().size() < 3) {
    return Tell(kWrongPointKindHint + "\r\n2、你所选取的点的数量少于三个，不能生成三角网。");
  }
  const bool show = AskShowConstruction(false);
  BuildTriangleNet(ReadSurveyPoints(set->Items()), show);
}

}  // namespace geoplanix
