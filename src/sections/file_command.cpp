#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "sections/commands.h"
#include "sections/draw_section.h"
#include "sections/section_file.h"
#include "sections/settings_form.h"

namespace geoplanix {

void DuanMianByFile() {
  CommandPreamble();
  const std::string path = ShowOpenFileDialog("打开断面数据文件");
  if (path.empty()) return;
  auto sections = ReadSections(OpenDataFile(path));
  if (!sections) return Warn("文件格式错误,请重新检查断面数据文件", "AutoCAD");
  FixStartOffset();
  ShowSectionSettings(kFromFile);
  SectionSettings& settings = CurrentSectionSettings();
  if (CanDrawSections(settings)) {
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
