/*
 * Runs the two interactive stake-out dialogues, from chainage to coordinates and from a measured
 * point back to chainage. Both commands go through WithRoad, which loads the road once and hands
 * it to the loop. Each loop computes before it asks whether to go on, and the inverse loop reuses
 * ComputeStation for the design elevation.
 */
#include "road/commands.h"

#include "host/application.h"
#include "host/prompts.h"
#include "road/load_road.h"
#include "road/questions.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

std::string Range(double from, double to) {
  return "，有效范围是 " + PlainText(from) + " 至 " + PlainText(to) + "。";
}

/// The line that says why a chainage has no point of the road.
std::string OutsideLine(const Road& road, StakePoint::Where where) {
  // Call this only for a stake that is not on the road: whatever is not kOffRoute is reported
  // against the profile's range.
  const std::string text =
      where == StakePoint::Where::kOffRoute
          ? "命令：该桩号在路线范围之外" +
                Range(road.alignment.start_chainage, road.alignment.end_chainage)
          : "命令：该桩号在纵断面范围之外" + Range(road.profile.start, road.profile.end);
  return "\r\n" + text + "\r\n";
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
      Prompt(OutsideLine(road, stake.where));
    }
  } while (!IsNo(line.GetString(kGoOnQuestion)));
}

/// Where a measured point lies along the road, and how far the design lies above it.
std::string InverseReport(const Road& road, const SurveyPoint& measured, double elevation) {
  const std::optional<RoadPosition> position = FindRoadPosition(road.alignment, measured);
  const std::string heading = "计算点 X坐标=" + PlainText(measured.x) +
                              "; Y坐标=" + PlainText(measured.y) +
                              "; H实测高程=" + PlainText(elevation) + "\r\n";
  if (!position) {
    return heading + "\r\n命令：该点的垂足不在路线上，该点在路线范围之外" +
           Range(road.alignment.start_chainage, road.alignment.end_chainage) + "\r\n";
  }
  // The unrounded position is used here; the three decimals below are for display only.
  const StakePoint stake = ComputeStation(road, position->chainage, position->offset);
  const std::string place =
      heading + "\r\n该点里程是：" + PlainText(RoundToDecimals(position->chainage, 3)) +
      ";  距中(左“-”；右“+”)是: " + PlainText(RoundToDecimals(position->offset, 3));
  // The foot can lie on the route yet outside the profile. Chainage and offset are still shown
  // then, but no height difference.
  if (stake.where != StakePoint::Where::kOnRoad) {
    return place + "\r\n" + OutsideLine(road, stake.where);
  }
  // Positive when the design is higher: design 52.3 over measured 50.1 gives 2.2.
  return place + "; 高差：  " + PlainText(stake.elevation - elevation) + "\r\n";
}

void ComputeInverse(const Road& road) {
  acad::Utility& line = CommandLine();
  do {
    // Braced initialisers are evaluated left to right, so X is asked for before Y. Parentheses
    // would not promise that order.
    const SurveyPoint measured{line.GetReal("实测的X坐标=", acad::kNoNegative),
                               line.GetReal("实测的Y坐标=")};
    const double elevation = line.GetReal("实测的H高程=");
    Prompt(InverseReport(road, measured, elevation));
  } while (!IsNo(line.GetString(kGoOnQuestion)));
}

/// Loads the road and computes on it until the user stops, or presses Escape.
void WithRoad(void (*compute)(const Road&)) {
  CommandPreamble();
  const Road* road = LoadRoadData();
  if (road == nullptr) return;
  // Cancelling a question inside the loop ends the command quietly; exceptions of other types pass
  // through, as does anything thrown while loading.
  try {
    compute(*road);
  } catch (const acad::Cancelled&) {
  }
}

}  // namespace

void ZhenSuan() { WithRoad(ComputeForward); }

void Fansuan() { WithRoad(ComputeInverse); }

}  // namespace geoplanix
