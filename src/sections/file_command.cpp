/*
 * Draws all sections of a data file onto one sheet. The file is read and its total size checked
 * before the settings form opens. The sections then share one settings object, in which the loop
 * sets the chainage before each drawing and the next origin after it.
 */
#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "sections/commands.h"
#include "sections/draw_section.h"
#include "sections/section_file.h"
#include "sections/section_sheet.h"
#include "sections/settings_form.h"

namespace geoplanix {
namespace {

/// Of all sections, whose ends it fills as drawing them would.
double VertexCount(std::vector<FileSection>& sections) {
  double vertices = 0;
  for (FileSection& section : sections) {
    if (section.samples.empty()) continue;
    // The count depends on the elevation band, which unfilled ends would distort.
    FillEnds(section.samples);
    vertices += SectionVertexCount(section.samples);
  }
  return vertices;
}

}  // namespace

void DuanMianByFile() {
  CommandPreamble();
  const std::string path = ShowOpenFileDialog("打开断面数据文件");
  if (path.empty()) return;
  auto sections = ReadSections(OpenDataFile(path));
  if (!sections) return Warn("文件格式错误,请重新检查断面数据文件", "AutoCAD");
  RequireDrawable(VertexCount(*sections), "断面图", "请把断面分成几个文件绘制。");
  FixStartOffset();
  ShowSectionSettings(kFromFile);
  SectionSettings& settings = CurrentSectionSettings();
  if (CanDrawSections(settings)) {
    // Starts from the origin as the form left it, so it must be made before the loop moves that
    // origin.
    SheetGrid grid(settings.DrawingOrigin);
    for (FileSection& section : *sections) {
      settings.CurrentChainage = section.chainage;
      // A section without samples keeps its cell of the sheet.
      DrawSection(section.samples, settings);
      settings.DrawingOrigin = grid.Advance(settings);
    }
  }
  UnloadSectionSettings();
  ZoomApplication().ZoomExtents();
}

}  // namespace geoplanix
