/*
 * Drives forms in a workbench window with synthetic clicks and keys and checks what they show,
 * what they give back and how they share the window with the command line. A test queues steps
 * with Then(), or with When() for a step that waits on a condition, and Go() runs them in order;
 * outside steps, typing and clicking act at once. Steps are needed wherever a call waits for the
 * user, such as a modal form or a prompt, because the steps that follow must act while that call
 * is still in progress. The lambdas capture locals by reference, so those locals have to live
 * until Go() returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include "host/application.h"
#include "host/survey_points.h"
#include "platform/form.h"
#include "window_job.h"

namespace geoplanix::test {
namespace {

using platform::Control;

/// A station form: a name, a point picked in the drawing, and OK once there is a name.
class StationForm : public platform::Form {
 public:
  // The handlers capture `this` and `command_line` by reference, so the form has to stay at one
  // address and the command line has to outlive it. The tests declare the form after the job,
  // which destroys the form first.
  explicit StationForm(acad::Utility& command_line) : Form("Station", "测站") {
    // Runs as the text changes, so OK follows each edit. Clearing the name again would disable it.
    name_.on_change = [this] { ok_.SetEnabled(!name_.Text().empty()); };
    name_.on_after_update = [this] { ++updates; };
    pick_.on_click = [this, &command_line] {
      // The form is off the screen while GetPoint() waits for a click in the drawing, and comes
      // back once there is a point.
      StepAside([&] { picked = command_line.GetPoint("指定测站点: "); });
    };
    // Hiding is what ends a modal Show(), which then returns true. Closing the dialog instead
    // unloads the form.
    ok_.on_click = [this] { Hide(); };
    // No change event has come yet for the empty name, so the starting state is set by hand.
    ok_.SetEnabled(false);
  }

  // Written by the pick button's handler and read by the tests after Go(); a second pick would
  // overwrite it.
  PointCoords picked;
  // Counts finished edits, not keystrokes: typing "A1" leaves it at 0, and moving on to the button
  // makes it 1.
  int updates = 0;

 private:
  // Members are initialised in the order of their declaration, so the frame has to stay above the
  // label and the text box that take its address.
  Control& frame_ = AddFrame(nullptr, "Frame1", "测站", {0, 0, 2});
  [[maybe_unused]] Control& label_ = AddLabel(&frame_, "Label1", "测站名称", {0, 0});
  Control& name_ = AddTextBox(&frame_, "TextName", "", {0, 1});
  Control& pick_ = AddButton(nullptr, "CmdPick", "拾取测站点", {1, 0});
  Control& ok_ = AddButton(nullptr, "CmdOK", "确 定", {1, 1});
};

// Looks for the dialog by object name among the window's descendants, then for the control among
// the dialog's, so controls inside a frame are found too. Gives null if either is missing or the
// control is not a `Widget`; the default QWidget is enough for clicking. The result belongs to the
// dialog.
template <class Widget = QWidget>
Widget* ControlOf(WindowJob& job, const char* form, const char* name) {
  QDialog* dialog = job.Window().findChild<QDialog*>(form);
  return dialog != nullptr ? dialog->findChild<Widget*>(name) : nullptr;
}

TEST(Forms, ChooserWorksAsItsRulesSay) {
  WindowJob job;
  AttachToApplication(job.Window().CurrentSession().System());
  // The kind outlives a single test, so it is emptied here; "Point" at the end can then only come
  // from this run of the chooser.
  SurveyPointKind().clear();
  job.Then([] { ChooseSurveyPointKind(); });
  job.When([&] { return job.ShownForm("KuaCuangTi") != nullptr; },
           [&] {
             QDialog& dialog = *job.ShownForm("KuaCuangTi");
             WindowJob::ExpectNothingClipped(dialog);
             WindowJob::Keep(dialog, "form-KuaCuangTi");
             auto* names = ControlOf<QComboBox>(job, "KuaCuangTi", "CblKuaMing");
             EXPECT_EQ(names->currentText(), "Blpoint");
             EXPECT_GE(names->count(), 2);  // model space and paper space at least
             // The second option takes no name from the list and disables it; the first option
             // enables it again.
             WindowJob::Click(ControlOf(job, "KuaCuangTi", "OptionButton2"));
             EXPECT_FALSE(names->isEnabled());
             WindowJob::Click(ControlOf(job, "KuaCuangTi", "OptionButton1"));
             EXPECT_TRUE(names->isEnabled());
             // QString compares case-sensitively, so this spelling, with a capital L, is a
             // different value from the text the list showed at the start.
             EXPECT_EQ(names->currentText(), "BLpoint");
             // The first option was clicked last, so the second has to be chosen again before
             // confirming. The result is then "Point", although the list still reads "BLpoint".
             WindowJob::Click(ControlOf(job, "KuaCuangTi", "OptionButton2"));
             WindowJob::Click(ControlOf(job, "KuaCuangTi", "CommandButton1"));
           });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(SurveyPointKind(), "Point");
  EXPECT_EQ(job.ShownForm("KuaCuangTi"), nullptr);
}

// A message box over a form: the chooser's cancel asks first, and OK there closes the form
// without a choice.
TEST(Forms, ChooserCancelAsksInAMessageBoxOverTheForm) {
  WindowJob job;
  AttachToApplication(job.Window().CurrentSession().System());
  // Starting from a known value lets the last check tell a choice that was kept from one that was
  // emptied or replaced.
  SurveyPointKind() = "Point";
  job.Then([] { ChooseSurveyPointKind(); });
  job.When([&] { return job.ShownForm("KuaCuangTi") != nullptr; },
           [&] { WindowJob::Click(ControlOf(job, "KuaCuangTi", "CommandButton2")); });
  // The box opens in answer to the cancel click, so answering it is a step of its own that waits
  // until the box is in front.
  job.When([] { return WindowJob::Front<QMessageBox>() != nullptr; },
           [] {
             EXPECT_THAT(WindowJob::Front<QMessageBox>()->text().toStdString(),
                         testing::HasSubstr("您真的需要退出吗？"));
             WindowJob::Click(WindowJob::Front<QMessageBox>()->button(QMessageBox::Ok));
           });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(job.ShownForm("KuaCuangTi"), nullptr);
  EXPECT_EQ(SurveyPointKind(), "Point");
}

TEST(Forms, ModalFormStepsAsideForAPickAndComesBack) {
  WindowJob job;
  // Gives ZoomExtents() something to fit, so that the point clicked later, (25, 50), lies inside
  // the view.
  job.Type("pline 0,0 100,100");
  job.ZoomExtents();
  // Held here so that `picked` and `updates` can still be read after the dialog has gone.
  auto form = std::make_shared<StationForm>(job.Window().CurrentSession().CommandLine());
  bool hidden = false;
  // Show() returns only when the form is done, so `hidden` gets its value after the steps below
  // have played out inside the call.
  job.Then([&] { hidden = form->Show(job.Window()); });
  job.When([&] { return job.ShownForm("Station") != nullptr; },
           [&] {
             WindowJob::ExpectNothingClipped(*job.ShownForm("Station"));
             auto* name = ControlOf<QLineEdit>(job, "Station", "TextName");
             auto* pick = ControlOf(job, "Station", "CmdPick");
             auto* ok = ControlOf(job, "Station", "CmdOK");
             EXPECT_EQ(name->nextInFocusChain(), pick);
             EXPECT_FALSE(ok->isEnabled());
             // The update is tied to leaving the box, so the box needs the focus before the button
             // is clicked.
             name->setFocus();
             QTest::keyClicks(name, "A1");
             EXPECT_TRUE(ok->isEnabled());
             EXPECT_EQ(form->updates, 0);
             WindowJob::Click(pick);
           });
  // The pick button's handler is now waiting in GetPoint(), with the form stepped aside.
  job.When([&] { return job.Window().IsAsking(); },
           [&] {
             EXPECT_EQ(job.ShownForm("Station"), nullptr);
             EXPECT_EQ(form->updates, 1);  // Leaving the box for the button updated it.
             job.Click({25, 50});
           });
  // The same condition as in the first step, but steps run in order, so here it means that the
  // form has come back after the pick.
  job.When([&] { return job.ShownForm("Station") != nullptr; },
           [&] { WindowJob::Click(ControlOf(job, "Station", "CmdOK")); });
  ASSERT_TRUE(job.Go());
  EXPECT_TRUE(hidden);
  // No object snap is set, and a click lands on a whole pixel, so the point is only near the one
  // aimed at.
  EXPECT_NEAR(form->picked.x, 25, 0.5);
  EXPECT_NEAR(form->picked.y, 50, 0.5);
}

TEST(Forms, ModelessFormWorksBesideTheCommandLine) {
  WindowJob job;
  job.Type("pline 0,0 100,100");
  job.ZoomExtents();
  auto form = std::make_shared<StationForm>(job.Window().CurrentSession().CommandLine());
  // Returns at once, unlike Show(), so the checks and typed lines below need no steps.
  form->ShowModeless(job.Window());
  ASSERT_NE(job.ShownForm("Station"), nullptr);
  WindowJob::Keep(*job.ShownForm("Station"), "form-modeless");
  // The form's lines work at the command prompt, and other commands still run.
  job.Type("TextName=B2");
  EXPECT_EQ(ControlOf<QLineEdit>(job, "Station", "TextName")->text(), "B2");
  job.Type("layer 测站");
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "测站");
  bool second_refused = false;
  // From here a prompt will wait for a point, so the click goes into a step and the answer into
  // the next.
  job.Then([&] { WindowJob::Click(ControlOf(job, "Station", "CmdPick")); });
  job.When([&] { return job.Window().IsAsking(); },
           [&] {
             // Run() returns false while the pick is pending, though the same kind of command went
             // through just before. The flag starts as false, so the test also fails if this step
             // never runs.
             second_refused = !job.Window().Run("layer 0");
             job.Click({80, 20});
           });
  ASSERT_TRUE(job.Go());
  EXPECT_TRUE(second_refused);
  EXPECT_NEAR(form->picked.x, 80, 0.5);
  ASSERT_NE(job.ShownForm("Station"), nullptr);
  // Closing unloads the form and detaches it from the window, but the shared pointer keeps the
  // object alive for the state check.
  job.ShownForm("Station")->close();
  EXPECT_EQ(form->CurrentState(), platform::Form::State::kUnloaded);
  EXPECT_EQ(job.Window().ModelessForm(), nullptr);
}

// The digitising form stays on show beside the command line: contours picked on screen give it
// their first elevation and spacing, and "修  改" numbers them all from a new start.
TEST(Forms, DigitisingFormNumbersPickedContoursWhileOtherCommandsRun) {
  WindowJob job;
  workbench::Drawing& drawing = job.Drawing();
  std::vector<acad::ObjectId> contours;
  for (const double y : {0.0, 10.0, 20.0}) {
    contours.push_back(drawing.ModelSpace().AddLightWeightPolyline(
        std::array{PointCoords{0, y}, PointCoords{100, y}}, false));
  }
  // Only the first two contours get an elevation. The form is to derive 100 as the first elevation
  // and 102 - 100 = 2 as the spacing.
  drawing.SetElevation(contours[0], 100);
  drawing.SetElevation(contours[1], 102);
  job.ZoomExtents();
  job.Type("GC_SuZiHuaDengGaoXian");
  QDialog* form = job.ShownForm("SuZiHuaDengGaoXian");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->isModal());
  WindowJob::ExpectNothingClipped(*form);
  WindowJob::Keep(*form, "form-SuZiHuaDengGaoXian");
  // The command has already ended although its form is still on show, which is what leaves the
  // command line free.
  EXPECT_FALSE(job.Window().IsBusy());
  job.Type("layer 等高线");  // the command line stays free
  EXPECT_EQ(drawing.ActiveLayer().Name(), "等高线");

  job.Then([&] { WindowJob::Click(ControlOf(job, "SuZiHuaDengGaoXian", "CommandButton2")); });
  // Each click falls on another contour, at y = 0, 10 and 20; x only has to lie between 0 and 100.
  // The order of the clicks is the order of numbering, and the right click ends the picking.
  job.When([&] { return job.Window().IsAsking(); }, [&] { job.Click({30, 0}); });
  job.Then([&] { job.Click({40, 10}); });
  job.Then([&] { job.Click({50, 20}); });
  job.Then([&] { job.Click({50, 20}, Qt::RightButton); });
  job.When([&] { return job.ShownForm("SuZiHuaDengGaoXian") != nullptr; },
           [&] {
             EXPECT_EQ(ControlOf<QLineEdit>(job, "SuZiHuaDengGaoXian", "TextBox1")->text(), "100");
             EXPECT_EQ(ControlOf<QLineEdit>(job, "SuZiHuaDengGaoXian", "TextBox2")->text(), "2");
             WindowJob::Fill(*job.ShownForm("SuZiHuaDengGaoXian"), "TextBox1", "95.5");
             WindowJob::Click(ControlOf(job, "SuZiHuaDengGaoXian", "CommandButton3"));
           });
  ASSERT_TRUE(job.Go());
  ASSERT_NE(job.ShownForm("SuZiHuaDengGaoXian"), nullptr);
  for (int i = 0; i < 3; ++i) {
    // With the start changed to 95.5 and the spacing left at 2, the contours get 95.5, 97.5 and
    // 99.5. These are exact in binary, so plain equality holds.
    EXPECT_EQ(drawing.At(contours[i]).vertices[0].z, 95.5 + 2 * i) << i;
    EXPECT_EQ(drawing.At(contours[i]).color, 220);
  }
  WindowJob::Click(ControlOf(job, "SuZiHuaDengGaoXian", "CommandButton1"));
  EXPECT_EQ(job.ShownForm("SuZiHuaDengGaoXian"), nullptr);
  EXPECT_EQ(job.Window().ModelessForm(), nullptr);
}

// The road form shows all its controls; closed without a road, the command says there is none.
TEST(Forms, RoadFormShowsNothingClipped) {
  WindowJob job;
  // The command asks a question before it shows its form, so it is started from a step, with the
  // answering steps already queued.
  job.Then([&] { job.Type("ZhenSuan"); });
  job.When([&] { return job.Window().IsAsking(); }, [&] { job.Type("1"); });
  job.When([&] { return job.ShownForm("HighWayInterface") != nullptr; },
           [&] {
             QDialog& form = *job.ShownForm("HighWayInterface");
             WindowJob::ExpectNothingClipped(form);
             WindowJob::Keep(form, "form-HighWayInterface");
             form.close();
           });
  ASSERT_TRUE(job.Go());
  EXPECT_FALSE(job.Window().IsBusy());
  EXPECT_THAT(job.Window().Commands().Text().toStdString(),
              testing::HasSubstr("没有可用的公路数据"));
}

// The batch form for survey points shows all its controls, and Escape closes it and ends the
// command.
TEST(Forms, BatchFormForPointsShowsNothingClippedAndEscapeEndsIt) {
  WindowJob job;
  job.Type("pline 0,0 100,0");
  job.ZoomExtents();
  job.Then([&] { job.Type("PiLiangSectionByPoint"); });
  // The middle of the line drawn above, which runs from (0, 0) to (100, 0).
  job.When([&] { return job.Window().IsAsking(); }, [&] { job.Click({50, 0}); });
  job.When([&] { return job.ShownForm("PiLiangSection") != nullptr; },
           [&] {
             QDialog& form = *job.ShownForm("PiLiangSection");
             WindowJob::ExpectNothingClipped(form);
             WindowJob::Keep(form, "form-PiLiangSection");
             // Sent to the dialog itself, where Qt treats Escape as rejecting it.
             QTest::keyClick(&form, Qt::Key_Escape);
           });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(job.ShownForm("PiLiangSection"), nullptr);
  EXPECT_FALSE(job.Window().IsBusy());
}

}  // namespace
}  // namespace geoplanix::test
