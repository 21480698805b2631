#include "road/commands.h"

#include "host/application.h"
#include "host/prompts.h"
#include "road/load_road.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

constexpr const char* kOffsetQuestion = "请指定计算点距中心距离（左“-”；右“+”）：";
constexpr const char* kGoOnQuestion = "命令：需要继续计算吗?(Y/N):";

bool IsNo(const std::string& answer) { return answer == "N" || answer == "n"; }

std::string Range(double from, double to) {
  return "，有效范围是 " + PlainText(from) + " 至 " + PlainText(to) + "。";
}

/// Says why a chainage has no point of the road.
void SayOutside(const Road& road, StakePoint::Where where) {
  if (where == StakePoint::Where::kOffRoute) {
    PromptLine("命令：该桩号在路线范围之外" +
               Range(road.alignment.start_chainage, road.alignment.end_chainage));
  } else {
    PromptLine("命令：该桩号在纵断面范围之外" + Range(road.profile.start, road.profile.end));
  }
}

void ComputeForward(const Road& road) {
  acad::Utility& line = CommandLine();
  do {
    const double chainage = line.GetReal("请输入需要计算的桩号：", acad::kNoNegative);
    const double offset = line.GetReal(kOffsetQuestion, acad::kAnyText);
    const StakePoint stake = ComputeStation(road, chainage, offset);
    if (stake.where == StakePoint::Where::kOnRoad) {
      Prompt("\r\n输入里程是：" + PlainText(chainage) + " 距中距离是:(左“-”；右“+”)" +
             PlainText(offset) + "\r\n");
      Prompt("X坐标=" + PlainText(stake.point.x) + "; Y坐标=" + PlainText(stake.point.y) +
             "; H设计高程=" + PlainText(stake.elevation) + "\r\n");
    } else {
      SayOutside(road, stake.where);
    }
  } while (!IsNo(line.GetString(kGoOnQuestion)));
}

void ComputeInverse(const Road& road) {
  acad::Utility& line = CommandLine();
  do {
    const SurveyPoint measured{line.GetReal("实测的X坐标=", acad::kNoNegative),
                               line.GetReal("实测的Y坐标=")};
    const double measured_elevation = line.GetReal("实测的H高程=");
    Prompt("计算点 X坐标=" + PlainText(measured.x) + "; Y坐标=" + PlainText(measured.y) +
           "; H实测高程=" + PlainText(measured_elevation) + "\r\n");
    const std::optional<RoadPosition> position = FindRoadPosition(road.alignment, measured);
    if (!position) {
      PromptLine("命令：该点的垂足不在路线上，该点在路线范围之外" +
                 Range(road.alignment.start_chainage, road.alignment.end_chainage));
    } else {
      const StakePoint stake = ComputeStation(road, position->chainage, position->offset);
      std::string text =
          "\r\n该点里程是：" + PlainText(RoundToDecimals(position->chainage, 3)) +
          ";  距中(左“-”；右“+”)是: " + PlainText(RoundToDecimals(position->offset, 3));
      if (stake.where == StakePoint::Where::kOnRoad) {
        Prompt(text + "; 高差：  " + PlainText(stake.elevation - measured_elevation) + "\r\n");
      } else {
        Prompt(text + "\r\n");
        SayOutside(road, stake.where);
      }
    }
  } while (!IsNo(line.GetString(kGoOnQuestion)));
}

/// Loads the road and computes on it until the user stops, or presses Escape.
void WithRoad(void (*compute)(const Road&)) {
  CommandPreamble();
  const Road* road = LoadRoadData();
  if (road == nullptr) return;
  try {
    compute(*road);
  } catch (const acad::Cancelled&) {
  }
}

}  // namespace

void ZhenSuan() { WithRoad(ComputeForward); }

void Fansuan() { WithRoad(ComputeInverse); }

}  // namespace geoplanix
