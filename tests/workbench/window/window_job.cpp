/*
 * Drives a real main window from a test by simulated keys and clicks, in a temporary folder that
 * is the current one while the job lives. Steps are queued with Then and When, and Go runs them
 * from timers while it processes events. Since the timers also fire in event loops that a command
 * or form runs, a later step can answer what an earlier one opened. Keys and clicks sent outside a
 * step act at once. Described turns a drawing into text, so that two drawings can be compared as
 * strings.
 */
#include "window_job.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "support/job.h"
#include "text/numbers.h"
#include "workbench/drawing/selection.h"

namespace geoplanix::test {
namespace {

constexpr int kTickMilliseconds = 2;
constexpr auto kPatience = std::chrono::seconds(30);

/// A folder of the tests' own for the settings that Qt keeps (the file dialogs' history), so that
/// they leave the user's alone. It goes when the tests end.
class SettingsHome {
 public:
  SettingsHome() {
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real path.
    std::string pattern = std::filesystem::temp_directory_path() / "geoplanix-settings-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    folder_ = pattern;
    setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
  }
  ~SettingsHome() {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
  }
  // Each object removes its folder, so a copy would take it away from the other.
  SettingsHome(const SettingsHome&) = delete;
  SettingsHome& operator=(const SettingsHome&) = delete;

 private:
  std::filesystem::path folder_;
};

/// One application for all tests, on the offscreen platform unless another is asked for.
QApplication& Application() {
  // QApplication keeps referring to argc and argv for as long as it lives, so they are static.
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  // Made before the application, so that Qt finds the changed environment from the start.
  static const SettingsHome settings_home;
  static QApplication* application = [] {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted, so no widget or static object can outlive it while the program ends.
    auto* made = new QApplication(argc, argv);
    QFont font = QApplication::font();
    font.setFamilies({"WenQuanYi Micro Hei", font.family()});
    QApplication::setFont(font);
    return made;
  }();
  return *application;
}

}  // namespace

WindowJob::WindowJob() : previous_folder_(std::filesystem::current_path()) {
  // Qt needs the application before the first widget is made.
  Application();
  std::string pattern = std::filesystem::temp_directory_path() / "geoplanix-window-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  folder_ = std::filesystem::canonical(pattern);
  // Relative file names that a test types now lead into the job's own folder.
  std::filesystem::current_path(folder_);
  window_ = std::make_unique<workbench::MainWindow>(workbench::Settings{folder_ / "data"});
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get()))
    throw std::runtime_error("the window is not on show");
}

WindowJob::~WindowJob() {
  // The window goes first, while its folder still exists. The job then leaves the folder before
  // removing it.
  window_.reset();
  std::error_code ignored;
  std::filesystem::current_path(previous_folder_, ignored);
  std::filesystem::remove_all(folder_, ignored);
}

void WindowJob::Then(std::function<void()> step) {
  When([] { return true; }, std::move(step));
}

void WindowJob::When(std::function<bool()> ready, std::function<void()> step) {
  steps_.push_back({std::move(ready), std::move(step)});
}

// Returns true once the queue is empty and no command is busy. If patience runs out first, it
// drops the remaining steps, tries to end the command and returns false.
bool WindowJob::Go() {
  // A timer does not fire again while its last call waits, so each step has a timer of its own.
  QTimer::singleShot(kTickMilliseconds, window_.get(), [this] { Tick(); });
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!steps_.empty() || window_->IsBusy()) {
    if (std::chrono::steady_clock::now() > deadline) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, kTickMilliseconds);
  }
  if (steps_.empty() && !window_->IsBusy()) return true;
  // Let go of whatever still waits.
  steps_.clear();
  for (int attempt = 0; attempt < 100 && window_->IsBusy(); ++attempt) {
    // A modal form blocks the command line, so it is closed before Escape is sent there. The
    // number of attempts is bounded, so a command that will not end cannot hold the loop forever.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    PressEscape();
    QCoreApplication::processEvents(QEventLoop::AllEvents, kTickMilliseconds);
  }
  return false;
}

void WindowJob::Tick() {
  if (steps_.empty()) return;
  // Set before the step acts, because the step may not return for a while. A click that starts a
  // command waiting for a pick stays inside act, and this timer lets the pick's step run
  // meanwhile.
  QTimer::singleShot(kTickMilliseconds, window_.get(), [this] { Tick(); });
  if (!steps_.front().ready()) return;
  // Taken off the queue before it acts: a nested Tick must find the next step at the front, not
  // this one again, and the functions must stay alive while they run.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step.act();
}

void WindowJob::Type(const std::string& line) {
  QLineEdit& edit = window_->Commands().Line();
  edit.setFocus();
  edit.setText(QString::fromStdString(line));
  // The key is delivered at once, so a command that asks for nothing has ended when Type returns.
  // A line typed while a command asks serves as its answer.
  QTest::keyClick(&edit, Qt::Key_Return);
}

void WindowJob::PressEscape() { QTest::keyClick(&window_->Commands().Line(), Qt::Key_Escape); }

QPoint WindowJob::ScreenPoint(const PointCoords& at) {
  // Rounded to a whole pixel, so a click can miss the exact point by up to half a pixel in each
  // direction.
  return Canvas().View().ToScreen(at).toPoint();
}

void WindowJob::Click(const PointCoords& at, Qt::MouseButton button) {
  QTest::mouseClick(&Canvas(), button, {}, ScreenPoint(at));
}

void WindowJob::Drag(const PointCoords& from, const PointCoords& to) {
  QTest::mousePress(&Canvas(), Qt::LeftButton, {}, ScreenPoint(from));
  QTest::mouseMove(&Canvas(), ScreenPoint(to));
  QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, ScreenPoint(to));
}

void WindowJob::ClickBeside(const PointCoords& at, QPoint offset) {
  // Moves there first, so that the canvas has seen the cursor before the press. The offset is in
  // pixels and so does not depend on the zoom.
  QTest::mouseMove(&Canvas(), ScreenPoint(at) + offset);
  QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, ScreenPoint(at) + offset);
}

void WindowJob::ZoomExtents() {
  window_->CurrentSession().ZoomExtents();
  // Paints at once, without waiting for the event loop.
  Canvas().RepaintNow();
}

QImage WindowJob::Picture() { return Canvas().grab().toImage(); }

void WindowJob::Hover(const PointCoords& at) { QTest::mouseMove(&Canvas(), ScreenPoint(at)); }

void WindowJob::Click(QWidget* widget) {
  // Callers pass on the result of findChild unchecked, so a wrong name ends up here as null.
  if (widget == nullptr) throw std::runtime_error("no such widget");
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void WindowJob::Fill(QWidget& dialog, const char* name, const std::string& text) {
  auto* box = dialog.findChild<QLineEdit*>(name);
  if (box == nullptr) {
    // A combo box that cannot be edited has no line edit, so box stays null and the throw below
    // follows.
    if (auto* combo = dialog.findChild<QComboBox*>(name)) box = combo->lineEdit();
  }
  if (box == nullptr) throw std::runtime_error(std::string("no box ") + name);
  box->setFocus();
  // With the old text selected, the first key replaces it. Typing key by key also passes the box's
  // validator and signals an edit by the user, which setText does not.
  box->selectAll();
  QTest::keyClicks(box, QString::fromStdString(text));
}

void WindowJob::ExpectNothingClipped(QDialog& dialog) {
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!widget->isVisible() || widget->parentWidget() == nullptr) continue;
    // Mapped to the dialog's own coordinates, since a widget may sit several parents deep.
    const QRect place(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(dialog.rect().contains(place)) << widget->objectName().toStdString();
    // A widget without a size hint reports a width of -1 and so passes.
    EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
        << widget->objectName().toStdString();
  }
}

QDialog* WindowJob::ShownForm(const char* name) {
  auto* dialog = window_->findChild<QDialog*>(name);
  // Null both for a form not yet made and for a hidden one, so the result can serve as the
  // condition of a When.
  return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

void WindowJob::Write(const std::string& name, const std::string& bytes) const {
  // Binary mode keeps line ends such as \r\n byte for byte.
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

void WindowJob::Keep(QWidget& widget, const std::string& name) {
  const char* folder = std::getenv("GEOPLANIX_SCREENSHOTS");
  // Pictures are kept only when the variable names a folder; otherwise tests leave none behind.
  if (folder == nullptr || *folder == '\0') return;
  std::filesystem::create_directories(folder);
  QCoreApplication::processEvents();  // Layouts settle before the picture.
  widget.grab().save(
      QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
}

// Layers and entities are written in the order in which the drawing holds them, so equal texts
// also mean equal order. What is not written, such as colours, plays no part in a comparison.
std::string Described(const workbench::Drawing& drawing) {
  std::string text = "current " + drawing.ActiveLayer().Name() + "\n";
  for (const workbench::Layer* layer : drawing.LayerTable().Records()) {
    text += "layer " + layer->Name() + (layer->IsOn() ? " on" : " off") + "\n";
  }
  drawing.ModelSpace().ForEach([&](acad::ObjectId, const workbench::Entity& entity) {
    text += std::string(workbench::TypeName(entity)) + " " + entity.layer->Name();
    for (const PointCoords& p : entity.vertices) text += " " + Typed(p) + "," + ExactText(p.z);
    if (const auto* label = entity.As<workbench::Text>()) {
      text += " \"" + label->text + "\" " + ExactText(label->height);
    }
    text += "\n";
  });
  return text;
}

}  // namespace geoplanix::test

#if defined(__SANITIZE_ADDRESS__)
// The font library keeps a little for good, as libraries of the desktop do.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  // The leak checker's runtime looks this function up by name, and leaks whose stack passes
  // through the named library are then not reported.
  return "leak:libfontconfig.so\n";
}
#endif
