// A window on an empty drawing, driven by real mouse and key events, in a temporary folder that is
// the current one for as long as the job lives.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "workbench/window/main_window.h"

namespace geoplanix::test {

/// The layers and the entities of model space, one on a line, every number to the last bit: what
/// a window and a console that were given the same work must agree on.
std::string Described(const workbench::Drawing& drawing);

class WindowJob {
 public:
  WindowJob();
  ~WindowJob();

  workbench::MainWindow& Window() { return *window_; }
  workbench::Drawing& Drawing() { return window_->CurrentSession().ActiveDocument(); }
  workbench::Canvas& Canvas() { return window_->DrawingView(); }

  /// Queues a step. Steps run one after the other as soon as the window waits for the user, also
  /// while an earlier step waits inside a command.
  void Then(std::function<void()> step);
  /// Queues a step that waits until `ready` holds.
  void When(std::function<bool()> ready, std::function<void()> step);
  /// Runs the queued steps until they are done and no command runs. False after a timeout, when
  /// whatever still waits has been escaped.
  bool Go();

  // What the user does.

  /// Types into the command line and presses Enter.
  void Type(const std::string& line);
  void PressEscape();
  void Click(const PointCoords& at, Qt::MouseButton button = Qt::LeftButton);
  void Drag(const PointCoords& from, const PointCoords& to);
  void Hover(const PointCoords& at);
  /// A click that many pixels beside `at`.
  void ClickBeside(const PointCoords& at, QPoint offset);
  /// Shows the whole drawing, as zooming to its extents does.
  void ZoomExtents();
  /// The canvas as it is on show.
  QImage Picture();
  /// Clicks a widget of the window or of a dialog.
  static void Click(QWidget* widget);
  /// Types `text` over what the box of that name in `dialog` holds, as a user does.
  static void Fill(QWidget& dialog, const char* name, const std::string& text);
  /// Every control lies wholly inside the dialog, at no less than the size it needs.
  static void ExpectNothingClipped(QDialog& dialog);
  /// The form of that name, while it is on show.
  QDialog* ShownForm(const char* name);

  /// The point of the canvas that shows `at`.
  QPoint ScreenPoint(const PointCoords& at);

  /// The dialog in front, of that type, if it is on show.
  template <class Dialog>
  static Dialog* Front() {
    return dynamic_cast<Dialog*>(QApplication::activeModalWidget());
  }

  /// Saves a picture of the window when GEOPLANIX_SCREENSHOTS names a folder.
  static void Keep(QWidget& widget, const std::string& name);

  std::filesystem::path Path(const std::string& name) const { return folder_ / name; }
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };

  void Tick();

  std::filesystem::path previous_folder_;
  std::filesystem::path folder_;
  std::unique_ptr<workbench::MainWindow> window_;
  std::deque<Step> steps_;
};

}  // namespace geoplanix::test
