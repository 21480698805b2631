/*
 * Lets the user pick survey points on screen and shows their count, extent and extreme points in
 * one message.
 */
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/commands.h"
#include "points/statistics.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

std::string XY(double x, double y) {
  return "X 坐标：" + PlainText(x) + "；Y 坐标：" + PlainText(y);
}

// The corners belong to the bounding box and need not be selected points: (0, 5) and (3, 1) give
// (0, 1) and (3, 5).
std::string StatisticsMessage(const PointStatistics& s) {
  const Box& e = s.extent;
  return "所选点总数为：" + std::to_string(s.count) + "\r\n" + "包含所选点中的左下角为：" +
         XY(e.min_x, e.min_y) + ".\r\n" + "包含所选点中的右上角为：" + XY(e.max_x, e.max_y) +
         ".\r\n\r\n" + "所选点中的最低点是：\r\n" + XY(s.lowest.x, s.lowest.y) +
         "；H 高程:" + PlainText(s.lowest.z) + ".\r\n\r\n" + "所选点中的最高点是：\r\n" +
         XY(s.highest.x, s.highest.y) + "；H 高程:" + PlainText(s.highest.z) + ".";
}

}  // namespace

void QueryPoint() {
  CommandPreamble();
  const ScopedSelection picked("Xzwd");
  ChooseSurveyPointKind();
  Prompt("请框选要处理的点!\r\n");
  picked->SelectOnScreen(SurveyPointFilter());
  // SummarizePoints reads the first point, so an empty selection has to end here.
  if (picked->Items().empty()) {
    Warn(kWrongPointKindHint, "AutoCAD 提醒");
    return;
  }
  Tell(StatisticsMessage(SummarizePoints(ReadSurveyPoints(picked->Items()))), "AutoCAD 查询结果");
}

}  // namespace geoplanix
