#include "host/data_files.h"

#include "host/application.h"
#include "host/failures.h"
#include "host/my_dialog.h"

namespace geoplanix {
namespace {

std::string ChooseDataFile(std::string_view title, bool (MyDialog::*show)()) {
  MyDialog dialog;
  dialog.SetFilter(DataFileFilter);
  dialog.DialogTitle = title;
  (dialog.*show)();
  return dialog.FileName;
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
  return {file, system.DataCodePage(), [&system, file] { system.NoteWritten(file); }};
}

}  // namespace geoplanix
