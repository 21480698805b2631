// The window: the drawing, the command line, the toolbar, the forms and the desktop's dialogs.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <memory>
#include <vector>

#include "workbench/session.h"
#include "workbench/window/canvas.h"
#include "workbench/window/command_panel.h"
#include "workbench/window/form_view.h"

namespace geoplanix::workbench {

class MainWindow final : public QMainWindow, public Frontend {
 public:
  /// Installs the toolbars, as the commands that load them say.
  explicit MainWindow(Settings settings);
  ~MainWindow() override;

  Session& CurrentSession() { return *session_; }
  Canvas& DrawingView() { return *canvas_; }
  CommandPanel& Commands() { return *commands_; }

  /// Does a line as if typed at the command prompt. False while a command runs, which a second
  /// one cannot enter.
  bool Run(const std::string& line);
  bool IsBusy() const { return busy_; }
  /// Something is asked, and waits for the user.
  bool IsAsking() const { return !questions_.empty(); }

  /// Draws a polyline through points given on screen or typed, snapped to vertices and survey
  /// points, and ended by Enter.
  void DrawPolylineByPoints();

  /// Asks whether to save what has not been saved. False when the user would rather go back.
  bool ConfirmDiscard();
  bool HasUnsavedChanges() const;

  // Frontend
  void Print(std::string_view text) override;
  void PrintLine(std::string_view text) override;
  Answer Ask(const Question& question) override;
  void Refuse(const Refusal& refusal) override;
  void Redraw() override;
  std::shared_ptr<platform::Form> ModelessForm() override;

  platform::Button ShowMessage(const platform::Message& message) override;
  std::optional<std::string> ChooseFile(const platform::FileRequest& request) override;
  std::optional<platform::PrintJob> ChoosePrintJob(const platform::PrintJob& offered) override;
  std::optional<platform::Rgb> ChooseColor() override;
  std::optional<platform::Font> ChooseFont(const platform::Font& offered) override;
  std::optional<platform::PageSetup> ChoosePageSetup() override;
  void RunModal(platform::Form& form) override;
  void ShowModeless(std::shared_ptr<platform::Form> form) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// What is being asked, innermost last.
  struct Asking {
    const Question* question;
    std::optional<Answer> answer;
    std::function<void()> stop;
  };

  void BuildMenu();
  void BuildStatusBar();
  void InstallToolbars();
  /// A point of the polyline, as "X,Y" to the last bit, or what ends it.
  std::string AskPolylinePoint(int count);
  void Give(Answer answer);
  void Escape();
  void Expect();
  void Enter(const std::string& line);
  void Execute(const std::string& line);
  /// Runs a command, or what the user does to the modeless form, unless a command runs already.
  /// Its failure is shown, and the window stays usable.
  void Work(const std::function<void()>& action);
  void SetBusy(bool busy);
  void AfterWork();
  void Fail(std::string_view reason);
  void NoteSaved();
  void UpdateTitle();
  void OpenDrawing();
  bool SaveDrawing(bool choose_name);
  void ZoomExtents();
  void PlanView();

  Settings settings_;
  Canvas* canvas_;
  CommandPanel* commands_;
  QLabel* coordinates_;
  QLabel* layer_;
  std::unique_ptr<Session> session_;
  std::size_t toolbars_shown_ = 0;
  std::vector<QAction*> idle_actions_;

  std::vector<Asking*> questions_;
  std::vector<platform::Form*> modal_forms_;
  std::shared_ptr<platform::Form> modeless_form_;
  FormView* modeless_view_ = nullptr;
  bool busy_ = false;
  bool closing_ = false;
  bool collecting_points_ = false;
  bool modeless_acting_ = false;
  bool discard_confirmed_ = false;  ///< For the next "open", the user has been asked.
  QElapsedTimer since_redraw_;

  std::string file_name_;
  const Drawing* saved_drawing_ = nullptr;
  std::uint64_t saved_revision_ = 0;
};

}  // namespace geoplanix::workbench
