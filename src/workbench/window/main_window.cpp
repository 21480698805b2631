#include "workbench/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "acad/document.h"
#include "text/numbers.h"
#include "text/strings.h"
#include "workbench/drawing/selection.h"
#include "workbench/typed_lines.h"
#include "workbench/window/tool_panel.h"

namespace geoplanix::workbench {
namespace {

/// A command that shows its work as it goes is repainted at most this often.
constexpr int kRedrawMilliseconds = 40;
constexpr std::string_view kTitle = "Geoplanix";
const QString kDrawingFilter = "DXF 图形 (*.dxf *.DXF);;所有文件 (*)";

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

/// A polyline by clicks runs exactly through vertices and survey points.
constexpr int kPolylineSnap = acad::kSnapEndpoint | acad::kSnapNode;

/// Sets a flag back to false when it goes.
struct Lowered {
  bool& flag;
  ~Lowered() { flag = false; }
};

/// Enter ends a polyline, and C or "close" closes it.
bool EndsPolyline(std::string_view answer) {
  return answer.empty() || EqualIgnoringCase(answer, "c") || EqualIgnoringCase(answer, "close");
}

std::string Coordinates(const PointCoords& p, bool with_elevation) {
  std::string text = PlainText(RoundToDecimals(p.x, 4)) + ", " + PlainText(RoundToDecimals(p.y, 4));
  if (with_elevation) text += ", " + PlainText(RoundToDecimals(p.z, 4));
  return text;
}

}  // namespace

MainWindow::MainWindow(Settings settings)
    : settings_(std::move(settings)),
      canvas_(new Canvas([this]() -> const Drawing& { return session_->ActiveDocument(); }, this)),
      commands_(new CommandPanel(this)),
      coordinates_(new QLabel(this)),
      layer_(new QLabel(this)) {
  session_ = std::make_unique<Session>(*this, settings_);
  setCentralWidget(canvas_);
  auto* command_dock = new QDockWidget("命令行", this);
  command_dock->setObjectName("commandDock");
  command_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  command_dock->setWidget(commands_);
  commands_->setMaximumHeight(220);
  addDockWidget(Qt::BottomDockWidgetArea, command_dock);
  BuildMenu();
  BuildStatusBar();
  commands_->on_line = [this](const std::string& line) { Enter(line); };
  commands_->Line().on_escape = [this] { Escape(); };
  canvas_->on_answer = [this](Answer answer) { Give(std::move(answer)); };
  canvas_->on_cursor = [this](const PointCoords& at, const std::optional<PointCoords>& snapped) {
    coordinates_->setText(Q(snapped ? "捕捉 " + Coordinates(*snapped, true)
                                    : Coordinates(at, !canvas_->View().IsPlan())));
  };
  resize(1280, 860);
  Run("LoadToolBar");
  NoteSaved();
  commands_->Line().setFocus();
}

MainWindow::~MainWindow() {
  if (modeless_form_) modeless_form_->SetObserver({});
}

bool MainWindow::Run(const std::string& line) {
  if (busy_) return false;
  commands_->PrintLine("命令: " + line);
  Work([&] { Execute(line); });
  return true;
}

void MainWindow::Execute(const std::string& line) {
  const Phrase phrase(line);
  if (phrase.verb == "pline" && phrase.rest.empty()) return DrawPolylineByPoints();
  if (phrase.verb == "open" && !phrase.rest.empty() && !std::exchange(discard_confirmed_, false) &&
      !ConfirmDiscard()) {
    return;
  }
  session_->Execute(line);
  if ((phrase.verb == "open" || phrase.verb == "save") && !phrase.rest.empty()) {
    file_name_ = std::string(phrase.rest);
    NoteSaved();
  }
}

void MainWindow::DrawPolylineByPoints() {
  collecting_points_ = true;
  const Lowered lower_when_done{collecting_points_};
  std::string command = "pline";
  for (int count = 0;; ++count) {
    const std::string point = AskPolylinePoint(count);
    if (EndsPolyline(point)) {
      if (!point.empty()) command += " close";
      break;
    }
    command += " " + point;
  }
  session_->Execute(command);
}

std::string MainWindow::AskPolylinePoint(int count) {
  const std::string prompt = count < 2 ? "命令：指定点: " : "命令：指定下一点，回车结束，C 闭合: ";
  return UntilAccepted(*this, [&] {
    const Answer given = Ask({Question::Kind::kPoint, prompt});
    if (IsEscape(given.line)) throw acad::Cancelled();
    std::string typed(Trim(given.line));
    if (EndsPolyline(typed)) {
      if (count < 2) throw Refusal{"多段线至少需要两个点"};
      return typed;
    }
    const PointCoords p = ParsePoint(typed);
    const PointCoords snapped =
        Snap(session_->ActiveDocument(), p, given.pick_distance, kPolylineSnap).value_or(p);
    if (snapped != p) PrintLine("捕捉到 " + Coordinates(snapped, true));
    return ExactText(snapped.x) + "," + ExactText(snapped.y);
  });
}

void MainWindow::Enter(const std::string& line) {
  if (IsAsking()) return Give({line});
  if (busy_) return;
  Run(line);
}

void MainWindow::Give(Answer answer) {
  if (questions_.empty()) return;
  Asking& asking = *questions_.back();
  if (asking.answer) return;
  asking.answer = std::move(answer);
  asking.stop();
}

void MainWindow::Escape() {
  if (IsAsking()) Give({std::string(kEscape)});
}

Answer MainWindow::Ask(const Question& question) {
  if (closing_) return {std::string(kEscape)};
  commands_->ShowPrompt(question.prompt);
  QEventLoop loop;
  Asking asking{&question, std::nullopt, [&loop] { loop.quit(); }};
  questions_.push_back(&asking);
  Expect();
  loop.exec();
  questions_.pop_back();
  Expect();
  Answer answer = asking.answer.value_or(Answer{std::string(kEscape)});
  commands_->Print(answer.line + "\n");
  return answer;
}

void MainWindow::Expect() {
  commands_->CompleteFrom({});
  if (questions_.empty()) {
    canvas_->Expect(std::nullopt);
    if (!busy_) {
      QStringList names;
      for (const std::string_view name : session_->CommandNames()) names << Q(name);
      commands_->CompleteFrom(names);
    }
    return;
  }
  const Question& question = *questions_.back()->question;
  int snapping = 0;
  if (question.kind == Question::Kind::kPoint) {
    snapping = collecting_points_
                   ? kPolylineSnap
                   : static_cast<int>(session_->ActiveDocument().GetVariable("osmode"));
  }
  canvas_->Expect(question.kind, snapping, question.picked);
  canvas_->Refresh();
}

void MainWindow::Refuse(const Refusal& refusal) { commands_->PrintFailure(refusal.reason); }

void MainWindow::Redraw() {
  if (since_redraw_.isValid() && since_redraw_.elapsed() < kRedrawMilliseconds) return;
  since_redraw_.start();
  canvas_->RepaintNow();
  layer_->setText(Q("图层：" + session_->ActiveDocument().ActiveLayer().Name()));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::Print(std::string_view text) { commands_->Print(text); }

void MainWindow::PrintLine(std::string_view text) { commands_->PrintLine(text); }

std::shared_ptr<platform::Form> MainWindow::ModelessForm() {
  return modeless_form_ && modeless_form_->IsOpen() ? modeless_form_ : nullptr;
}

void MainWindow::RunModal(platform::Form& form) {
  QEventLoop loop;
  std::exception_ptr failure;
  const auto run = [&](const std::function<void()>& action) {
    try {
      action();
    } catch (const Refusal& refusal) {
      Refuse(refusal);
    } catch (...) {
      failure = std::current_exception();
      loop.quit();
    }
  };
  FormView view(form, run, this);
  view.setWindowModality(Qt::ApplicationModal);
  view.on_change = [&] {
    if (!form.IsOpen()) loop.quit();
  };
  modal_forms_.push_back(&form);
  if (closing_) form.Unload();
  if (form.IsOpen()) {
    view.show();
    view.raise();
    view.activateWindow();
    loop.exec();
  }
  modal_forms_.pop_back();
  if (failure) std::rethrow_exception(failure);
}

void MainWindow::ShowModeless(std::shared_ptr<platform::Form> form) {
  if (modeless_form_ == form && modeless_view_ != nullptr) {
    modeless_view_->raise();
    return;
  }
  if (modeless_view_ != nullptr) modeless_view_->deleteLater();
  modeless_form_ = std::move(form);
  auto* view = new FormView(
      *modeless_form_,
      [this](const auto& action) {
        modeless_acting_ = !busy_;
        Work(action);
        modeless_acting_ = false;
      },
      this);
  modeless_view_ = view;
  view->setWindowModality(Qt::NonModal);
  view->on_change = [this, view] {
    if (modeless_view_ != view || modeless_form_->IsOpen()) return;
    modeless_form_->SetObserver({});
    modeless_view_ = nullptr;
    view->deleteLater();
  };
  if (modeless_form_->IsOpen()) view->show();
}

void MainWindow::Work(const std::function<void()>& action) {
  if (busy_) return;
  SetBusy(true);
  try {
    action();
  } catch (const Refusal& refusal) {
    Fail(refusal.reason);
  } catch (const std::exception& error) {
    Fail(error.what());
  } catch (...) {
    Fail("命令因未知的错误而中止");
  }
  SetBusy(false);
  AfterWork();
}

void MainWindow::SetBusy(bool busy) {
  busy_ = busy;
  for (QAction* action : idle_actions_) action->setEnabled(!busy);
  for (QDockWidget* dock : findChildren<QDockWidget*>()) {
    if (dynamic_cast<ToolPanel*>(dock) != nullptr) dock->widget()->setEnabled(!busy);
  }
  // What the user does to the modeless form is a command of its own, and waits for the others.
  if (modeless_view_ != nullptr) modeless_view_->setEnabled(!busy || modeless_acting_);
  Expect();
}

void MainWindow::AfterWork() {
  InstallToolbars();
  canvas_->Refresh();
  layer_->setText(Q("图层：" + session_->ActiveDocument().ActiveLayer().Name()));
  UpdateTitle();
  if (session_->QuitRequested() || closing_) QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::Fail(std::string_view reason) {
  commands_->PrintFailure(reason);
  statusBar()->showMessage(Q(reason), 10000);
}

void MainWindow::InstallToolbars() {
  const auto& toolbars = session_->Toolbars();
  for (; toolbars_shown_ < toolbars.size(); ++toolbars_shown_) {
    auto* panel = new ToolPanel(
        toolbars[toolbars_shown_], [this](const std::string& command) { Run(command); }, this);
    addDockWidget(Qt::LeftDockWidgetArea, panel);
  }
}

void MainWindow::BuildMenu() {
  QMenu* file = menuBar()->addMenu("文件(&F)");
  const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto act,
                          bool only_when_idle) {
    QAction* action = menu->addAction(text, this, act);
    action->setShortcut(keys);
    if (only_when_idle) idle_actions_.push_back(action);
    return action;
  };
  add(
      file, "打开(&O)...", QKeySequence::Open, [this] { OpenDrawing(); }, true);
  add(
      file, "保存(&S)", QKeySequence::Save, [this] { SaveDrawing(false); }, true);
  add(
      file, "另存为(&A)...", QKeySequence::SaveAs, [this] { SaveDrawing(true); }, true);
  file->addSeparator();
  add(
      file, "退出(&X)", QKeySequence::Quit, [this] { close(); }, false);
  QMenu* view = menuBar()->addMenu("视图(&V)");
  add(
      view, "范围缩放(&E)", QKeySequence("Ctrl+E"), [this] { ZoomExtents(); }, false);
  add(
      view, "平面视图(&P)", QKeySequence("Ctrl+P"), [this] { PlanView(); }, false);
}

void MainWindow::BuildStatusBar() {
  coordinates_->setMinimumWidth(320);
  coordinates_->setObjectName("coordinates");
  statusBar()->addPermanentWidget(coordinates_);
  layer_->setMinimumWidth(200);
  statusBar()->addPermanentWidget(layer_);
  layer_->setText(Q("图层：" + session_->ActiveDocument().ActiveLayer().Name()));
}

void MainWindow::OpenDrawing() {
  if (busy_ || !ConfirmDiscard()) return;
  const QString path = QFileDialog::getOpenFileName(this, "打开图形", {}, kDrawingFilter, nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  discard_confirmed_ = true;
  Run("open " + path.toStdString());
  discard_confirmed_ = false;
}

bool MainWindow::SaveDrawing(bool choose_name) {
  if (busy_) return false;
  std::string name = file_name_;
  if (choose_name || name.empty()) {
    const QString path = QFileDialog::getSaveFileName(this, "保存图形", Q(name), kDrawingFilter,
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return false;
    name = path.toStdString();
  }
  Run("save " + name);
  return !HasUnsavedChanges();
}

void MainWindow::ZoomExtents() {
  session_->ZoomExtents();
  canvas_->Refresh();
}

void MainWindow::PlanView() {
  session_->ActiveDocument().SetViewDirection({0, 0, 1});
  canvas_->Refresh();
}

bool MainWindow::HasUnsavedChanges() const {
  const Drawing& drawing = session_->ActiveDocument();
  return &drawing != saved_drawing_ || drawing.Revision() != saved_revision_;
}

void MainWindow::NoteSaved() {
  saved_drawing_ = &session_->ActiveDocument();
  saved_revision_ = saved_drawing_->Revision();
  UpdateTitle();
}

void MainWindow::UpdateTitle() {
  const std::string name = file_name_.empty() ? "未命名" : file_name_;
  setWindowTitle(Q(std::string(kTitle) + " - " + name + (HasUnsavedChanges() ? " *" : "")));
}

bool MainWindow::ConfirmDiscard() {
  if (!HasUnsavedChanges()) return true;
  const auto choice = QMessageBox::question(
      this, Q(kTitle), "图形已修改，是否保存修改？",
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (choice == QMessageBox::Discard) return true;
  if (choice != QMessageBox::Save) return false;
  if (!busy_) return SaveDrawing(false);
  // Within a command, as for "open" typed at the prompt.
  QString path = Q(file_name_);
  if (path.isEmpty()) {
    path = QFileDialog::getSaveFileName(this, "保存图形", {}, kDrawingFilter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
  }
  if (path.isEmpty()) return false;
  session_->Execute("save " + path.toStdString());
  file_name_ = path.toStdString();
  NoteSaved();
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // The command is cancelled; the window closes when it has ended.
    closing_ = true;
    event->ignore();
    for (platform::Form* form : modal_forms_) form->Unload();
    Escape();
    return;
  }
  closing_ = false;
  if (!ConfirmDiscard()) return event->ignore();
  if (modeless_form_ && modeless_form_->IsOpen()) modeless_form_->Unload();
  event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return Escape();
  QMainWindow::keyPressEvent(event);
}

}  // namespace geoplanix::workbench
