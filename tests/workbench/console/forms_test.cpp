/*
 * Plays script lines into a form and into message boxes, then checks the events raised, the text
 * printed and the exit status. Recorder's handlers append to one vector, so the order of its
 * strings is the order of the events. The fixture pairs a Recorder with the job that feeds it
 * lines; tests that show several forms replace the Recorder first, so nothing recorded earlier
 * carries over.
 */
#include <gmock/gmock.h>

#include "host/application.h"
#include "host/prompts.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using platform::Control;
using testing::ElementsAre;
using testing::HasSubstr;

/// A form that notes each event of its controls.
class Recorder : public platform::Form {
 public:
  // The control references are bound by the member initialisers, which run before this body, so
  // the handlers can be attached here.
  Recorder() : Form("Recorder", "记录") {
    for (Control* control : {&frame_, &box_, &other_box_, &first_, &second_, &ok_}) {
      // Copied into each handler, because this string ends with its pass of the loop while the
      // handlers live on.
      const std::string name = control->Name();
      control->on_enter = [this, name] { events.push_back(name + ".Enter"); };
      control->on_change = [this, name] { events.push_back(name + ".Change"); };
      control->on_before_update = [this, name] { events.push_back(name + ".BeforeUpdate"); };
      control->on_after_update = [this, name] { events.push_back(name + ".AfterUpdate"); };
      control->on_click = [this, name] { events.push_back(name + ".Click"); };
    }
    // Replaces the click handler that the loop gave OK, so it has to record the event itself.
    // Hiding is what makes Show return true.
    ok_.on_click = [this] {
      events.push_back("OK.Click");
      Hide();
    };
  }

  std::vector<std::string> events;

 private:
  void OnActivate() override { events.push_back("Activate"); }

  // The declaration order matters: the text boxes take frame_ as their parent, so it must be bound
  // before them.
  Control& frame_ = AddFrame(nullptr, "Frame1", "数据", {0, 0});
  Control& box_ = AddTextBox(&frame_, "TextBox1", "1", {0, 0});
  Control& other_box_ = AddTextBox(&frame_, "TextBox2", "", {0, 1});
  Control& first_ = AddOption(nullptr, "OptionButton1", "甲", {1, 0}, true);
  Control& second_ = AddOption(nullptr, "OptionButton2", "乙", {1, 1});
  Control& ok_ = AddButton(nullptr, "OK", "确 定", {2, 0});
};

class Forms : public testing::Test {
 protected:
  std::shared_ptr<Recorder> form = std::make_shared<Recorder>();
  test::Job job;
};

TEST_F(Forms, RaiseTheEventsInTheOrderThatTheUserCausesThem) {
  // Names match without regard to case. The frame is entered once, with its first text box, and
  // not again for the second. Clicking OptionButton2 also clears OptionButton1, whose Change comes
  // first.
  const test::Outcome outcome = job.Call(
      "textbox1=1\n"  // The same text: entered, but not changed.
      "TextBox1=2\n"
      "TextBox2=x\n"
      "click OptionButton2\n"
      "click OK\n",
      [this] { EXPECT_TRUE(form->Show(Desktop())); });
  EXPECT_EQ(outcome.status, 0) << outcome;
  EXPECT_THAT(form->events,
              ElementsAre("Activate", "Frame1.Enter", "TextBox1.Enter", "TextBox1.Change",
                          "TextBox1.BeforeUpdate", "TextBox1.AfterUpdate", "TextBox2.Enter",
                          "TextBox2.Change", "TextBox2.BeforeUpdate", "TextBox2.AfterUpdate",
                          "OptionButton2.Enter", "OptionButton1.Change", "OptionButton2.Change",
                          "OptionButton2.Click", "OK.Enter", "OK.Click"));
  EXPECT_THAT(outcome.output, HasSubstr("窗体 Recorder 记录\n  Frame1 数据\n    TextBox1=1\n"));
  EXPECT_THAT(outcome.output, HasSubstr("  OptionButton1 (*) 甲\n"));
}

// Two lines name no control, one gives a text to a button, and the last is neither an assignment
// nor a click.
TEST_F(Forms, RefuseLinesThatDoNotFitTheForm) {
  // A refusal ends the script, and with it the form.
  for (const std::string line : {"Nothing=1", "click Nothing", "OK=1", "wave"}) {
    form = std::make_shared<Recorder>();
    const test::Outcome outcome = job.Call(line + "\n", [this] { form->Show(Desktop()); });
    EXPECT_EQ(outcome.status, 2) << line;
    EXPECT_THAT(outcome.errors, HasSubstr("script:1: ")) << line;
  }
  // A script that ends while the form is open.
  form = std::make_shared<Recorder>();
  // The line itself fits, but no further line comes to close the form.
  EXPECT_EQ(job.Call("TextBox1=3\n", [this] { form->Show(Desktop()); }).status, 2);
}

TEST_F(Forms, CloseByTheCloseBoxOrEscape) {
  for (const char* line : {"close\n", "esc\n"}) {
    form = std::make_shared<Recorder>();
    // Starts as true, so the check below passes only if Show returned, and returned false.
    bool hidden = true;
    EXPECT_EQ(job.Call(line, [&] { hidden = form->Show(Desktop()); }).status, 0);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(form->CurrentState(), platform::Form::State::kUnloaded);
  }
}

TEST_F(Forms, AModelessFormIsWorkedFromTheCommandPrompt) {
  // An empty script is enough, since a modeless form does not wait for input.
  ASSERT_EQ(job.Call("", [this] { form->ShowModeless(Desktop()); }).status, 0);
  // Lines that fit the form go to it, and the layer line between them still runs as a command.
  const std::string output = job.Run("TextBox2=5\nlayer 等高线\nclick ok\n");
  EXPECT_THAT(form->events, testing::Contains("TextBox2.AfterUpdate"));
  EXPECT_EQ(form->events.back(), "OK.Click");
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "等高线");
  EXPECT_EQ(form->Find("textbox2")->Text(), "5");

  // Once it is hidden, such lines are commands again, and unknown ones.
  EXPECT_EQ(job.Try("TextBox2=6\n").status, 2);
}

TEST_F(Forms, MessageBoxesShowTheirTitleAndTakeTheirButtons) {
  std::vector<bool> answers;
  // Tell takes no line: the four lines answer the two Confirm calls and the two OfferRetry calls,
  // in that order.
  const test::Outcome outcome = job.Call("ok\nCANCEL\nretry\nesc\n", [&] {
    Tell("只有确定");
    answers.push_back(Confirm("真的吗？\r\n第二行", "提醒您"));
    answers.push_back(Confirm("再问", "提醒您"));
    answers.push_back(OfferRetry("没有选中"));
    answers.push_back(OfferRetry("没有选中"));
  });
  EXPECT_EQ(outcome.status, 0) << outcome;
  EXPECT_THAT(answers, ElementsAre(true, false, true, false));
  EXPECT_THAT(outcome.output, HasSubstr("[Geoplanix] 只有确定\n[提醒您] 真的吗？\n第二行\n"));
  // An answer that is not one of the box's buttons stops the script.
  EXPECT_EQ(job.Call("yes\n", [] { Confirm("真的吗？", "提醒您"); }).status, 2);
}

}  // namespace
}  // namespace geoplanix
