// Writing picked survey points to a file in composed lines.
#include <limits>

#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/commands.h"
#include "points/point_file.h"
#include "text/numbers.h"

namespace geoplanix {

void GCSaveGaoDian() {
  CommandPreamble();
  ChooseSurveyPointKind();
  const ScopedSelection picked("jhdian");
  PromptLine("请从屏幕上选取点！");
  picked->SelectOnScreen(SurveyPointFilter());
  const PointList points = ReadSurveyPoints(picked->Items());
  // Stopping here also keeps `points.size() - 1` below from wrapping round at zero.
  if (points.empty()) {
    Warn("已选取 0 个点，不能生成数据文件。");
    return;
  }
  const std::string path = ShowSaveFileDialog("请输入文件名：");
  // The start number is asked for even when the file dialog gave no path; the command ends only
  // after both answers.
  const std::int32_t start = RoundToInt32(
      CommandLine().GetReal("请输入点序号(数值）:", acad::kNoEmpty | acad::kNoNegative));
  if (path.empty()) return;
  // The last number must fit as well, before anything is written.
  if (static_cast<double>(start) + static_cast<double>(points.size() - 1) >
      std::numeric_limits<std::int32_t>::max()) {
    // With a start of 2147483647 one point still passes, but two would need 2147483648 and end
    // here, before the file is created.
    throw Error(ErrorNumber::kOverflow, "点序号超出范围：" + std::to_string(start));
  }
  ItemWriter file = CreateDataFile(path);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Widened to 64 bits before adding, so the sum is not formed in 32-bit arithmetic.
    WriteComposedPoint(file, start + static_cast<std::int64_t>(i), points[i]);
  }
  file.Commit();
  Prompt("共有" + std::to_string(points.size()) + "个点的坐标成功写入文件中!\r\n");
}

}  // namespace geoplanix
