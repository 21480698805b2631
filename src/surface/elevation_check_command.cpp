/*
 * Compares check points with the elevations of a picked triangle network and writes the
 * differences to a text file. The points come from the screen or from a file, then the triangles
 * are picked, and then the result's name is settled. Only after these steps is the check computed
 * and the file created, so leaving at any of them creates no file.
 */
#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/point_file.h"
#include "surface/commands.h"
#include "surface/elevation_check.h"
#include "text/numbers.h"
#include "text/strings.h"
#include "tin/drawn_triangles.h"

namespace geoplanix {
namespace {

constexpr const char* kCoordinatesLabel = "坐标是：          ";

/// A number as the check writes it: to four decimals, with room for the sign and a blank after.
std::string Number(double value) { return PaddedText(RoundToDecimals(value, 4)); }

/// The points that the user picks; none, after saying so, when there are none.
std::optional<PointList> PickCheckPoints() {
  const ScopedSelection picked("PointSelect");
  ChooseSurveyPointKind();
  Prompt("请框选要处理的点!\r\n");
  picked->SelectOnScreen(SurveyPointFilter());
  if (picked->Items().empty()) {
    Tell("没有选取到点,程序将终止");
    return std::nullopt;
  }
  return ReadSurveyPoints(picked->Items());
}

/// The point file's name with its last three characters replaced by "cel".
std::string ResultBeside(const std::string& point_file) {
  // Works on characters, not bytes: in UTF-8 a byte of the form 10xxxxxx continues a character, so
  // the inner loop steps back to the character's first byte. "a.dat" becomes "a.cel", and a name
  // of under three characters is replaced whole.
  std::size_t cut = point_file.size();
  for (int taken = 0; taken < 3 && cut > 0; ++taken) {
    do --cut;
    while (cut > 0 && (static_cast<unsigned char>(point_file[cut]) & 0xC0) == 0x80);
  }
  return point_file.substr(0, cut) + "cel";
}

// Rows are numbered over the points found, not over all points. If the first and third of three
// points are found, rows 1 and 2 show points[0] and points[2]. `points` must therefore be the list
// that the check was made from, as `index` refers to it.
void WriteCheck(ItemWriter& file, const PointList& points, const ElevationCheck& check) {
  std::size_t k = 0;
  for (const CheckedPoint& c : check.found) {
    const PointCoords& p = points[c.index];
    file.WriteLine(Number(static_cast<double>(++k)) + ",," + Number(p.x) + "," + Number(p.y) + "," +
                   Number(p.z) + "," + Number(c.model) + "," + Number(c.difference));
  }
  // `largest` and `smallest` are positions in `found`, so there is nothing to follow when it is
  // empty.
  if (check.found.empty()) return;
  const auto extreme = [&](const char* label, std::size_t position) {
    const CheckedPoint& c = check.found[position];
    const PointCoords& p = points[c.index];
    file.WriteLine(label + Number(c.difference));
    file.WriteLine(kCoordinatesLabel + Number(p.x) + "," + Number(p.y) + "," + Number(p.z) + "," +
                   Number(c.difference));
  };
  extreme("高程相差最大值是：", check.largest);
  extreme("高程相差最小值是：", check.smallest);
  file.WriteLine("高程中误差是：" + Number(check.deviation));
}

}  // namespace

void CheckElevation() {
  CommandPreamble();
  const bool on_screen =
      AskKeyword("\r\n(1)从屏幕上选取要检查的点; (2)从文件中直接读取检查点<1>", "1 2", "1") == "1";
  PointList points;
  std::string point_file;
  if (on_screen) {
    auto picked = PickCheckPoints();
    if (!picked) return;
    points = std::move(*picked);
  } else {
    point_file = ShowOpenFileDialog("请输入数据文件");
    if (point_file.empty()) return;
    points = ReadPoints(OpenDataFile(point_file), StopAt::kTwoBlanks);
  }

  const ScopedSelection picked("fanwei");
  PickTriangles(*picked);
  if (picked->Items().empty()) {
    Warn(
        "你没有选取到三角网或是选取的三角网不是三维多段线形成的，本程序处理的三角网是三维多段线。"
        "请你生成三角网后重新执该功能");
    return;
  }
  // Points picked on screen have no file to name the result after, so the user is asked.
  const std::string result =
      on_screen ? ShowSaveFileDialog("请选择记录结果的文件") : ResultBeside(point_file);
  if (result.empty()) return;
  // A point file "x.CEL" gives "x.cel", which is the same file where names ignore case. This must
  // come before CreateDataFile.
  if (EqualIgnoringCase(result, point_file)) {
    Warn("检查点文件的名称以“cel”结尾，检查结果会覆盖它。请更改文件名后重新运行。", "错误");
    return;
  }
  const ElevationCheck check = CheckElevations(points, ReadTriangles(picked->Items()).triangles);
  ItemWriter file = CreateDataFile(result);
  WriteCheck(file, points, check);
  file.Commit();
  if (check.found.empty()) return;
  Tell("需要检查的点数是： " + std::to_string(points.size()) + "\r\n内插出高程的点数是：" +
       std::to_string(check.found.size()) + "\r\n高程中误差是：     " +
       PlainText(RoundToDecimals(check.deviation, 4)) + "\r\n检查的结果已写入文件：" + result +
       "中");
}

}  // namespace geoplanix
