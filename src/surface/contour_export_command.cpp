/*
 * Writes the vertices of the chosen contours to a point file as one numbered list that runs on
 * from contour to contour. The file is created only after the selection and the name are settled,
 * so an empty selection or a cancelled dialog creates none.
 */
#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "points/point_file.h"
#include "surface/commands.h"
#include "surface/contour_lines.h"

namespace geoplanix {

void GC_SavePoly() {
  CommandPreamble();
  const std::string answer =
      AskKeyword("\r\n命令：(A)选择全部等高线；(S)从屏幕上选择等高线 <S>:", "A S", "S");
  acad::Document& drawing = ActiveDocument();
  const ScopedSelection contours("fanwei");
  drawing.Regen();
  const acad::Filter filter{.type = kContourType};
  if (answer == "A") {
    contours->SelectAll(filter);
  } else {
    Prompt("请选取等高线!\r\n");
    contours->SelectOnScreen(filter);
  }
  if (contours->Items().empty()) {
    Warn("你已选取 0 条等高线,不能提取数据", "结束");
    return;
  }
  const std::string path = ShowSaveFileDialog("请输入存取数据的文件名：");
  if (path.empty()) return;
  ItemWriter file = CreateDataFile(path);
  std::size_t number = 0;
  for (const acad::ObjectId contour : contours->Items()) {
    // Meshes pass the type filter but have no elevation here, and use up no number. An elevation
    // of 0 still counts.
    if (!ContourElevation(drawing, contour)) continue;
    for (const PointCoords& vertex : drawing.Coordinates(contour)) {
      WriteNumberedPoint(file, ++number, vertex);
    }
  }
  file.Commit();
}

}  // namespace geoplanix
