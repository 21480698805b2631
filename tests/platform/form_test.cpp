/*
 * Checks the order of a form's events, the effect of disabling a frame, and the states a form
 * passes through when it steps aside, hides or is unloaded. A small form with a text box inside
 * two frames logs each event and state, and the tests drive it as a user or as code would, then
 * compare the logs.
 */
#include <gmock/gmock.h>

#include "platform/form.h"

namespace geoplanix::platform {
namespace {

using testing::ElementsAre;

/// Two frames, one within the other, and what their handlers did.
class Nested : public Form {
 public:
  Nested() : Form("Nested", "") {
    for (Control* control : {&outer_, &inner_, &box_, &button_}) {
      const std::string name = control->Name();
      // The name is captured by value because it ends with this round of the loop, while the
      // handler lives on with the control.
      control->on_enter = [this, name] { events.push_back(name + ".Enter"); };
      control->on_change = [this, name] { events.push_back(name + ".Change"); };
      control->on_after_update = [this, name] { events.push_back(name + ".AfterUpdate"); };
      control->on_click = [this, name] { events.push_back(name + ".Click"); };
    }
  }

  /// Picks "in the drawing" while the form steps aside.
  void Pick(bool fails) {
    StepAside([&] {
      states.push_back(CurrentState());
      if (fails) throw std::runtime_error("pick failed");
    });
    // Reached only when the pick succeeds, since an exception leaves StepAside and this method.
    states.push_back(CurrentState());
  }

  std::vector<std::string> events;
  std::vector<State> states;

  // Members are initialised in the order they are declared, so each frame has to stand before the
  // controls it holds.
  Control& outer_ = AddFrame(nullptr, "Outer", "", {});
  Control& inner_ = AddFrame(&outer_, "Inner", "", {});
  Control& box_ = AddTextBox(&inner_, "Box", "", {});
  Control& button_ = AddButton(nullptr, "Button", "", {});
};

// The second Type finds the focus already in the box and raises just a Change. AfterUpdate waits
// until the focus leaves for the button, so two entries give one update.
TEST(Form, EntersFramesFromTheOutsideInOnlyWhenTheFocusComesFromOutside) {
  const auto form = std::make_shared<Nested>();
  form->Type(form->box_, "1");
  form->Type(form->box_, "12");
  form->Click(form->button_);
  EXPECT_THAT(form->events,
              ElementsAre("Outer.Enter", "Inner.Enter", "Box.Enter", "Box.Change", "Box.Change",
                          "Box.AfterUpdate", "Button.Enter", "Button.Click"));
}

TEST(Form, CodeRaisesChangeButNoUpdate) {
  const auto form = std::make_shared<Nested>();
  form->box_.SetText("x");
  // Setting the same text again raises no second Change.
  form->box_.SetText("x");
  form->Leave();
  EXPECT_THAT(form->events, ElementsAre("Box.Change"));
}

TEST(Form, ADisabledFrameDisablesWhatItHolds) {
  const auto form = std::make_shared<Nested>();
  // The box is two levels down, so the setting must reach it through the inner frame. Typing and
  // clicking are then ignored without an error.
  form->outer_.SetEnabled(false);
  EXPECT_FALSE(form->box_.IsUsable());
  form->Type(form->box_, "1");
  form->Click(form->inner_);
  EXPECT_EQ(form->box_.Text(), "");
  EXPECT_TRUE(form->events.empty());
  EXPECT_EQ(form->Focus(), nullptr);
}

TEST(Form, StepsAsideForAPickAndComesBackEvenWhenItFails) {
  const auto form = std::make_shared<Nested>();
  form->Pick(false);
  EXPECT_THROW(form->Pick(true), std::runtime_error);
  // Three states, not four: the failed pick throws before it can note the last one, so that is
  // checked separately below.
  EXPECT_THAT(form->states, ElementsAre(Form::State::kSteppedAside, Form::State::kShown,
                                        Form::State::kSteppedAside));
  EXPECT_EQ(form->CurrentState(), Form::State::kShown);
}

TEST(DefaultInstance, KeepsItsEntriesWhileHiddenAndStartsAfreshWhenUnloaded) {
  DefaultInstance<Nested> instance;
  instance.Get().box_.SetText("kept");
  instance.Get().Hide();
  EXPECT_EQ(instance.Get().box_.Text(), "kept");
  // Unlike Hide, this drops the instance's entries; the next Get gives an empty form, which is not
  // shown until asked.
  instance.Get().Unload();
  EXPECT_EQ(instance.Get().box_.Text(), "");
  EXPECT_EQ(instance.Get().CurrentState(), Form::State::kHidden);
}

}  // namespace
}  // namespace geoplanix::platform
