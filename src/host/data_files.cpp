/*
 * Lets the user choose data files, opens them through the host system and holds each coordinate
 * read to the kernel's range. Opening and saving share `ChooseDataFile`, and both ways of reading
 * a coordinate end in `WithinReach`.
 */
#include "host/data_files.h"

#include <cmath>

#include "geometry/tolerances.h"
#include "host/application.h"
#include "host/failures.h"
#include "host/my_dialog.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

std::string ChooseDataFile(std::string_view title, bool (MyDialog::*show)()) {
  MyDialog dialog;
  dialog.SetFilter(DataFileFilter);
  dialog.DialogTitle = title;
  (dialog.*show)();
  return dialog.FileName;
}

double WithinReach(const ItemReader& file, std::size_t line, double value, std::string_view what) {
  // NaN fails this test and is refused too; 1e9 itself passes.
  if (std::abs(value) <= tolerance::kFarthestCoordinate) return value;
  throw file.Failure(line, std::string(what) + "超出可以计算的范围：" + PlainText(value) +
                               "（绝对值不能大于 " + PlainText(tolerance::kFarthestCoordinate) +
                               "）");
}

}  // namespace

std::string ShowOpenFileDialog(std::string_view title) {
  std::string chosen;
  // A dialog that cannot be shown gives nothing, like a cancelled one.
  SkipOnFailure([&] { chosen = ChooseDataFile(title, &MyDialog::ShowOpen); });
  return chosen;
}

std::string ShowSaveFileDialog(std::string_view title) {
  return ChooseDataFile(title, &MyDialog::ShowSave);
}

ItemReader OpenDataFile(std::string_view path) { return ItemReader(HostSystem().Locate(path)); }

ItemWriter CreateDataFile(std::string_view path) {
  platform::System& system = HostSystem();
  const FilePath file = system.Locate(path);
  // The callback copies `file`, a local that the writer outlives, but refers to `system`, which
  // must still exist when it is called.
  return {file, system.DataCodePage(), [&system, file] { system.NoteWritten(file); }};
}

double CoordinateIn(const ItemReader& file, const Item& item, std::string_view what) {
  return WithinReach(file, item.line, file.NumberIn(item, what), what);
}

double NextCoordinate(ItemReader& file, std::string_view what) {
  file.SkipBlankLines();
  // Taken after the blank lines and before the number is read, so that a failure names the line
  // where the number stands.
  const std::size_t line = file.Line();
  return WithinReach(file, line, file.NextNumber(what), what);
}

}  // namespace geoplanix
