#include <cmath>

#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "points/point_file.h"
#include "road/commands.h"
#include "road/load_road.h"
#include "road/questions.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

constexpr const char* kStationFile = "c:\\Geoplanix\\HighWayDtaa.dat";
constexpr const char* kYesOrNo = "N n Y y";

/// One run of stations from the route start, at one interval and offset. Gives the number of the
/// last station written; stations beyond the profile are left out and counted.
std::size_t StakeOutRun(const Road& road, ItemWriter& file, std::size_t number) {
  acad::Utility& line = CommandLine();
  const double interval = line.GetReal("请指定计算间距：", acad::kNoZero | acad::kNoNegative);
  const double offset = line.GetReal(kOffsetQuestion);
  const double start = road.alignment.start_chainage;
  const double end = road.alignment.end_chainage;
  RequireFeasibleCount(std::floor((end - start) / interval) + 1, "桩号");
  std::size_t left_out = 0;
  for (double i = 0;; ++i) {
    const double k = start + i * interval;
    if (k > end) break;
    const StakePoint stake = ComputeStation(road, k, offset);
    if (stake.where != StakePoint::Where::kOnRoad) {
      ++left_out;
      continue;
    }
    WriteNumberedPoint(file, ++number,
                       {RoundToDecimals(stake.point.y, 3), RoundToDecimals(stake.point.x, 3),
                        RoundToDecimals(stake.elevation, 3)});
  }
  if (left_out > 0) {
    PromptLine("命令：有" + std::to_string(left_out) + "个桩号在纵断面范围（" +
               PlainText(road.profile.start) + " 至 " + PlainText(road.profile.end) +
               "）之外，未写入文件。");
  }
  return number;
}

/// Draws each station of the file as a point labelled with its elevation, and a 3D polyline
/// through them all.
void PlotStations() {
  const PointList stations = ReadPoints(OpenDataFile(kStationFile), StopAt::kEmptyName);
  // Each station a point, a label and a vertex of the line.
  RequireDrawable(3 * static_cast<double>(stations.size()), "桩号", "请加大间距。");
  acad::Block& model = ModelSpace();
  for (const PointCoords& station : stations) {
    model.AddPoint(station);
    model.AddText(PlainText(station.z), station, 0.8);
  }
  if (stations.size() >= 2) model.Add3DPoly(stations, false);
  ActiveDocument().SetVariable("PDMODE", 34);
  ActiveDocument().SetVariable("PDSIZE", 1);
  ZoomApplication().ZoomExtents();
}

}  // namespace

void LianXu() {
  const Road* road = LoadRoadData();
  if (road == nullptr) return;
  ItemWriter file = CreateDataFile(kStationFile);
  acad::Utility& line = CommandLine();
  bool run_complete = false;
  try {
    std::size_t number = 0;
    do {
      number = StakeOutRun(*road, file, number);
      run_complete = true;
    } while (!IsNo(line.GetKeyword(std::string("\r\n") + kGoOnQuestion, kYesOrNo)));
  } catch (const acad::Cancelled&) {
    // The runs that were complete stay; without one, so do the stations of before.
    if (run_complete) file.Commit();
    return;
  }
  file.Commit();
  try {
    const std::string answer = line.GetKeyword("\r\n命令：需要展点吗?(Y/N):", kYesOrNo);
    if (answer == "Y" || answer == "y") PlotStations();
  } catch (const acad::Cancelled&) {
  }
}

}  // namespace geoplanix
