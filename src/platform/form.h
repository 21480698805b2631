// Forms without a toolkit. A form owns named controls and raises their events; the console and
// the window only show it and pass on what the user does.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

namespace geoplanix::platform {

enum class ControlKind { kFrame, kLabel, kTextBox, kComboBox, kOptionButton, kCommandButton };

/// A control's place in the grid of its frame, or of the form.
struct Cell {
  int row = 0;
  int column = 0;
  int column_span = 1;
  int row_span = 1;
};

class Control {
 public:
  using Handler = std::function<void()>;

  Control(Form& form, Control* frame, ControlKind kind, std::string name, std::string text,
          Cell cell);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  /// The frame that holds it; null when the form does.
  const Control* Frame() const { return frame_; }
  const Cell& Place() const { return cell_; }

  /// The content of a box; the caption of anything else.
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Items() const { return items_; }
  bool IsSelected() const { return selected_; }
  bool IsEnabled() const { return enabled_; }
  /// Enabled, and so is every frame around it.
  bool IsUsable() const;
  bool IsBox() const { return kind_ == ControlKind::kTextBox || kind_ == ControlKind::kComboBox; }

  /// A box whose text becomes another raises `on_change`, as it does for the user.
  void SetText(std::string text);
  void SetItems(std::vector<std::string> items);
  void SetEnabled(bool enabled);

  /// Makes this the chosen option of its frame. Unless it already is, that raises `on_change` of
  /// the option that loses, then its own `on_change` and `on_click`.
  void Select();

  /// Does nothing for a control that is not usable.
  void SetFocus();

  bool tab_stop = true;

  Handler on_enter;  ///< The focus comes to it, or into it.
  Handler on_change;
  Handler on_before_update;  ///< The user leaves a box after changing it; then `on_after_update`.
  Handler on_after_update;
  Handler on_click;

 private:
  friend class Form;

  Form& form_;
  Control* frame_;
  ControlKind kind_;
  std::string name_;
  std::string text_;
  Cell cell_;
  std::vector<std::string> items_;
  bool enabled_ = true;
  bool selected_ = false;
};

/// Derive from it, add the controls in tab order and set their handlers. Hold it in a shared_ptr.
class Form : public std::enable_shared_from_this<Form> {
 public:
  enum class State {
    kHidden,  ///< Not on show, with its entries kept.
    kShown,
    kSteppedAside,  ///< Out of sight while one of its handlers has the user pick in the drawing.
    kUnloaded,      ///< Closed for good.
  };

  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  /// Returns when the form has been hidden (true) or unloaded (false).
  bool Show(Dialogs& desktop);
  void ShowModeless(Dialogs& desktop);
  void Hide() { SetState(State::kHidden); }
  void Unload() { SetState(State::kUnloaded); }

  // For those who show the form.

  const std::string& Name() const { return name_; }
  const std::string& Title() const { return title_; }
  State CurrentState() const { return state_; }
  bool IsOpen() const { return state_ == State::kShown || state_ == State::kSteppedAside; }
  std::deque<Control>& Controls() { return controls_; }
  const Control* Focus() const { return focus_; }

  /// By name, without regard to letter case. Null when there is none.
  Control* Find(std::string_view name);

  /// `observer` is told after any change of the form or its controls. There is one at most.
  void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  // What the user does. An error of a handler passes through these. The close box is `Unload`.

  /// Leaves the box that was being changed, and enters `control` through its frames.
  void Enter(Control& control);
  /// Enters a box, if need be, and replaces its text.
  void Type(Control& box, std::string text);
  /// Leaves the box that was being changed.
  void Leave();
  /// Presses a button, chooses an option or clicks on a frame.
  void Click(Control& control);

 protected:
  Form(std::string name, std::string title);

  /// Raised each time the form comes on show.
  virtual void OnActivate() {}

  // `frame` is null for a control on the form itself.
  Control& AddFrame(Control* frame, std::string name, std::string caption, Cell cell);
  Control& AddLabel(Control* frame, std::string name, std::string caption, Cell cell);
  Control& AddTextBox(Control* frame, std::string name, std::string text, Cell cell);
  Control& AddComboBox(Control* frame, std::string name, std::string text, Cell cell);
  Control& AddOption(Control* frame, std::string name, std::string caption, Cell cell,
                     bool selected = false);
  Control& AddButton(Control* frame, std::string name, std::string caption, Cell cell);

  /// Hides the form while `pick` runs and shows it again, also when `pick` throws.
  void StepAside(const std::function<void()>& pick);

 private:
  friend class Control;

  Control& Add(Control* frame, ControlKind kind, std::string name, std::string text, Cell cell);
  void Activate();
  void MoveFocus(Control& control);
  void SetState(State state);
  void Changed() const;

  std::string name_;
  std::string title_;
  State state_ = State::kHidden;
  std::deque<Control> controls_;
  Control* focus_ = nullptr;
  Control* edited_ = nullptr;
  std::function<void()> observer_;
};

/// The instance of a form that commands share. It keeps its entries while hidden, and starts
/// afresh after it has been unloaded.
template <class SomeForm>
class DefaultInstance {
 public:
  SomeForm& Get() {
    if (!form_ || form_->CurrentState() == Form::State::kUnloaded) {
      form_ = std::make_shared<SomeForm>();
    }
    return *form_;
  }

 private:
  std::shared_ptr<SomeForm> form_;
};

}  // namespace geoplanix::platform
