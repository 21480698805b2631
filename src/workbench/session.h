#pragma once

#include <deque>
#include <optional>

#include "acad/application.h"
#include "workbench/command_library.h"
#include "workbench/command_line.h"
#include "workbench/dxf/dxf.h"
#include "workbench/local_system.h"

namespace geoplanix::workbench {

struct Toolbar final : acad::Toolbar {
  void AddToolbarButton(const acad::ToolbarButton& button) override { items.emplace_back(button); }
  void AddSeparator() override { items.emplace_back(); }

  std::string name;
  std::vector<std::optional<acad::ToolbarButton>> items;  ///< None is a separator.
};

/// The running application: one open drawing, the commands, and a frontend to work them from.
class Session final : public acad::Application {
 public:
  Session(Frontend& frontend, Settings settings);

  /// Does what a line at the command prompt says. Throws an `Error` when a command fails, and a
  /// `Refusal` for a line that is none.
  void Execute(std::string_view line);

  /// True once "quit" has been executed.
  bool QuitRequested() const { return quit_requested_; }

  /// Those of the library, then the workbench's own.
  std::vector<std::string_view> CommandNames() const;

  const std::deque<Toolbar>& Toolbars() const { return toolbars_; }
  platform::System& System() { return system_; }

  Drawing& ActiveDocument() override { return *file_.drawing; }
  acad::Utility& CommandLine() override { return command_line_; }
  acad::Toolbar& AddToolbar(std::string_view name) override;
  void ZoomWindow(const PointCoords& corner, const PointCoords& opposite) override;
  void ZoomExtents() override { ActiveDocument().Zoom(std::nullopt); }
  void ZoomAll() override { ZoomExtents(); }

 private:
  /// One of the workbench's own commands.
  struct OwnCommand {
    std::string_view name;
    std::string_view operands;
    std::string_view purpose;
    void (Session::*run)(std::string_view operands);
  };
  static const std::array<OwnCommand, 7> kOwnCommands;

  void Open(std::string_view path);
  void Save(std::string_view path);
  void MakeLayerCurrent(std::string_view name);
  void DrawPolyline(std::string_view points);
  void SetViewpoint(std::string_view direction);
  void Help(std::string_view operands);
  void Quit(std::string_view /*operands*/) { quit_requested_ = true; }

  Frontend& frontend_;
  dxf::DrawingFile file_;
  workbench::CommandLine command_line_;
  LocalSystem system_;
  CommandLibrary library_;
  std::deque<Toolbar> toolbars_;
  bool quit_requested_ = false;
};

}  // namespace geoplanix::workbench
