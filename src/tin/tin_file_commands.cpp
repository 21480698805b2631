/*
 * Two commands that carry triangles between the drawing and a data file. Saving gathers the picked
 * triangles into one collection before the file is written, while reading draws each as soon as it
 * is parsed, so those ahead of a faulty item are already drawn.
 */
#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "tin/commands.h"
#include "tin/drawn_triangles.h"
#include "tin/tin_file.h"

namespace geoplanix {

void GC_Save3Dpoly() {
  CommandPreamble();
  const std::shared_ptr<acad::SelectionSet> set = NewSelectionSet("fanwei");
  PickTriangles(*set, "请从屏幕上选取要写入文件的三角网！");
  if (set->Items().empty()) {
    set->Delete();
    return Warn("已选取 0 个三角形，没有数据能写入文件。");
  }
  const std::string path = ShowSaveFileDialog("请输入文件名：");
  const TinCollection triangles = ReadTriangles(set->Items()).triangles;
  WriteTinFile(CreateDataFile(path), triangles);
  Prompt("共有" + std::to_string(triangles.size()) + "个三角形成功写入文件中!\r\n");
  set->Delete();
}

void GC_Read3Dpoly() {
  CommandPreamble();
  const std::string path = ShowOpenFileDialog("请输入数据文件");
  // The view takes in what was drawn, however the reading ends.
  struct ZoomAtEnd {
    // May run while an exception unwinds the stack, where a second one escaping would end the
    // program.
    ~ZoomAtEnd() {
      try {
        ZoomApplication().ZoomExtents();
      } catch (...) {
      }
    }
  } zoom;
  if (path.empty()) return;
  ItemReader file = OpenDataFile(path);
  acad::Block& space = ModelSpace();
  while (const auto triangle = ReadTinTriangle(file)) DrawTriangle(space, *triangle);
}

}  // namespace geoplanix
