#pragma once

#include "acad/application.h"
#include "platform/system.h"
#include "workbench/frontend.h"
#include "workbench/options.h"

namespace geoplanix::workbench {

/// This machine, with `application` running on it. Making one creates the data folder.
class LocalSystem final : public platform::System {
 public:
  LocalSystem(Frontend& frontend, Settings settings, acad::Application* application);

  platform::Dialogs& Desktop() override { return frontend_; }
  FilePath Locate(std::string_view path) const override;
  void NoteWritten(const FilePath& path) override;
  CodePage DataCodePage() const override { return settings_.code_page; }
  void StartProgram(std::string_view program, std::string_view argument) override;
  std::any GetActiveObject(std::string_view class_name) override;

 private:
  Frontend& frontend_;
  Settings settings_;
  acad::Application* application_;
};

/// A typed path as a file dialog would give it. One in the data folder stays as it is.
std::string FullPath(std::string_view typed);

}  // namespace geoplanix::workbench
