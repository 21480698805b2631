/*
 * Models how a form behaves, apart from any window. User actions arrive through `Enter`, `Type`
 * and `Click`, which update the controls and raise their handlers in a fixed order. A typed text
 * stays pending in `edited_` until another control is entered or a frame or label is clicked;
 * `Leave` then raises the update handlers. Changes are reported to the observer through `Changed`.
 * Once a form is unloaded, `SetState` and `Activate` have no effect.
 */
#include "platform/form.h"

#include <utility>

#include "text/strings.h"

namespace geoplanix::platform {
namespace {

void Raise(const Control::Handler& handler) {
  if (handler) handler();
}

bool IsWithin(const Control* control, const Control& frame) {
  for (; control != nullptr; control = control->Frame()) {
    if (control == &frame) return true;
  }
  return false;
}

/// Raises `on_enter` from the outermost frame inwards, wherever the focus was not before.
void RaiseEnter(const Control* control, const Control* previous) {
  // Stops at the first frame that held the focus already. Moving between two boxes of one frame
  // raises only the new box's handler; coming from outside raises the frame's first.
  if (control == nullptr || IsWithin(previous, *control)) return;
  RaiseEnter(control->Frame(), previous);
  Raise(control->on_enter);
}

}  // namespace

Control::Control(Form& form, Control* frame, ControlKind kind, std::string name, std::string text,
                 Cell cell)
    : form_(form),
      frame_(frame),
      kind_(kind),
      name_(std::move(name)),
      text_(std::move(text)),
      cell_(cell) {}

bool Control::IsUsable() const { return enabled_ && (frame_ == nullptr || frame_->IsUsable()); }

void Control::SetText(std::string text) {
  // Ends the recursion when an `on_change` handler writes the same text back.
  if (text == text_) return;
  text_ = std::move(text);
  form_.Changed();
  if (IsBox()) Raise(on_change);
}

void Control::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  form_.Changed();
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  form_.Changed();
}

void Control::Select() {
  if (selected_) return;
  Control* previous = nullptr;
  for (Control& other : form_.controls_) {
    // Options are grouped by their direct frame; those in other frames keep their selection.
    if (other.frame_ == frame_ && std::exchange(other.selected_, false)) previous = &other;
  }
  selected_ = true;
  form_.Changed();
  // Handlers run only after both flags are set, so they can read the final selection.
  if (previous != nullptr) Raise(previous->on_change);
  Raise(on_change);
  Raise(on_click);
}

void Control::SetFocus() {
  if (IsUsable()) form_.MoveFocus(*this);
}

Form::Form(std::string name, std::string title)
    : name_(std::move(name)), title_(std::move(title)) {}

bool Form::Show(Dialogs& desktop) {
  // A handler may drop the last outside reference while the form is open; without this one,
  // `state_` would be read from a destroyed form.
  const auto keep_alive = shared_from_this();
  try {
    Activate();
    desktop.RunModal(*this);
  } catch (...) {
    Unload();
    throw;
  }
  return state_ == State::kHidden;
}

void Form::ShowModeless(Dialogs& desktop) {
  Activate();
  desktop.ShowModeless(shared_from_this());
}

Control* Form::Find(std::string_view name) {
  for (Control& control : controls_) {
    if (EqualIgnoringCase(control.Name(), name)) return &control;
  }
  return nullptr;
}

void Form::Enter(Control& control) {
  // Comes before the focus moves, so a pending edit is completed first. Staying in the same box
  // keeps it pending.
  if (edited_ != &control) Leave();
  control.SetFocus();
}

void Form::Type(Control& box, std::string text) {
  Enter(box);
  // Tested after `Enter`, whose handlers may have disabled the box or changed its text.
  if (!box.IsUsable() || text == box.Text()) return;
  edited_ = &box;
  box.SetText(std::move(text));
}

void Form::Leave() {
  // Cleared before the handlers run, so one that enters another control does not raise them again.
  const Control* box = std::exchange(edited_, nullptr);
  if (box == nullptr) return;
  Raise(box->on_before_update);
  Raise(box->on_after_update);
}

void Form::Click(Control& control) {
  const ControlKind kind = control.Kind();
  // Frames and labels take no focus, but clicking them still completes a pending edit.
  if (kind == ControlKind::kFrame || kind == ControlKind::kLabel) {
    Leave();
  } else {
    Enter(control);
  }
  if (!control.IsUsable()) return;
  if (kind == ControlKind::kOptionButton) {
    control.Select();
  } else {
    Raise(control.on_click);
  }
}

Control& Form::AddFrame(Control* frame, std::string name, std::string caption, Cell cell) {
  return Add(frame, ControlKind::kFrame, std::move(name), std::move(caption), cell);
}

Control& Form::AddLabel(Control* frame, std::string name, std::string caption, Cell cell) {
  return Add(frame, ControlKind::kLabel, std::move(name), std::move(caption), cell);
}

Control& Form::AddTextBox(Control* frame, std::string name, std::string text, Cell cell) {
  return Add(frame, ControlKind::kTextBox, std::move(name), std::move(text), cell);
}

Control& Form::AddComboBox(Control* frame, std::string name, std::string text, Cell cell) {
  return Add(frame, ControlKind::kComboBox, std::move(name), std::move(text), cell);
}

Control& Form::AddOption(Control* frame, std::string name, std::string caption, Cell cell,
                         bool selected) {
  Control& option =
      Add(frame, ControlKind::kOptionButton, std::move(name), std::move(caption), cell);
  // Set directly, so no handler runs while the form is being built. Nothing is deselected either:
  // preselect at most one option per frame.
  option.selected_ = selected;
  return option;
}

Control& Form::AddButton(Control* frame, std::string name, std::string caption, Cell cell) {
  return Add(frame, ControlKind::kCommandButton, std::move(name), std::move(caption), cell);
}

void Form::StepAside(const std::function<void()>& pick) {
  SetState(State::kSteppedAside);
  try {
    pick();
  } catch (...) {
    // The form comes back even when `pick` throws, unless it was unloaded meanwhile.
    Activate();
    throw;
  }
  Activate();
}

Control& Form::Add(Control* frame, ControlKind kind, std::string name, std::string text,
                   Cell cell) {
  // Forms keep these references as members, so `controls_` must not move its elements as it grows.
  return controls_.emplace_back(*this, frame, kind, std::move(name), std::move(text), cell);
}

void Form::Activate() {
  if (state_ == State::kUnloaded) return;
  SetState(State::kShown);
  OnActivate();
}

void Form::MoveFocus(Control& control) {
  const Control* previous = std::exchange(focus_, &control);
  Changed();
  RaiseEnter(&control, previous);
}

void Form::SetState(State state) {
  if (state_ == State::kUnloaded) return;
  state_ = state;
  Changed();
}

void Form::Changed() const {
  if (observer_) observer_();
}

}  // namespace geoplanix::platform
