/*
 * Sets the elevations of picked contours from a form that stays open while the user works in the
 * drawing. Pick fills the selection set and proposes a start and a step from its first two
 * contours; Write goes through the same set and gives each contour its elevation. The set is
 * shared by both buttons and emptied after writing, so each change needs a new pick.
 */
#include "host/application.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "platform/form.h"
#include "surface/commands.h"
#include "surface/contour_lines.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

using platform::Control;

constexpr const char* kContourSet = "XianJiHe";
constexpr const char* kIntervalHint = "(+ 、-)";
constexpr int kFirstMark = 220;

/// The colour that shows a contour as done: one more each time, and the first for one that has
/// its layer's or its block's.
int NextMarkColor(int color) {
  // A contour coloured by its layer becomes 220, and 221 the next time.
  return color == acad::kByLayer || color == acad::kByBlock ? kFirstMark : color + 1;
}

/// Gives picked contours their elevations, one after another, while the user works on.
class SuZiHuaDengGaoXian : public platform::Form {
 public:
  SuZiHuaDengGaoXian() : Form("SuZiHuaDengGaoXian", "数字化等高线") {
    contours_ = NewSelectionSet(kContourSet);
    continuous_.on_click = [this] {
      interval_label_.SetEnabled(true);
      interval_.SetEnabled(true);
      interval_.SetText(kIntervalHint);
    };
    same_.on_click = [this] {
      interval_label_.SetEnabled(false);
      interval_.SetEnabled(false);
      interval_unit_.SetEnabled(false);
    };
    AddButton(nullptr, "CommandButton1", "结  束", {2, 0}).on_click = [this] {
      contours_->Clear();
      Unload();
    };
    AddButton(nullptr, "CommandButton2", "选取等高线", {2, 1}).on_click = [this] { Pick(); };
    AddButton(nullptr, "CommandButton3", "修  改", {2, 2}).on_click = [this] { Write(); };
  }

 private:
  // Contours at 100 and 105 put 100 in the start box and 5 in the step box; in the other order
  // they give 105 and -5.
  void Pick() {
    StepAside([this] {
      contours_ = NewSelectionSet(kContourSet);
      contours_->Clear();
      PromptLine("请从屏幕上选取等高线！");
      contours_->SelectOnScreen({.type = kContourType});
    });
    const auto picked = contours_->Items();
    // One contour gives no difference, so the boxes keep what they hold.
    if (picked.size() < 2) return;
    const acad::Document& drawing = ActiveDocument();
    const double z1 = ContourElevation(drawing, picked[0]).value_or(0);
    const double z2 = ContourElevation(drawing, picked[1]).value_or(0);
    if (z2 == z1) return;
    start_.SetText(PlainText(z1));
    // The step box is disabled under the same-elevation option, which does not fit contours that
    // differ. The step is written after the switch because that option's on_click puts the hint in
    // the box.
    if (!interval_.IsEnabled()) continuous_.Select();
    interval_.SetText(PlainText(z2 - z1));
  }

  /// The number in `box`; none, after saying so, for any other text.
  std::optional<double> NumberIn(Control& box, const char* complaint) {
    if (const auto number = ParseNumber(box.Text())) return number;
    Warn(complaint, "类型错误");
    box.SetText("");
    box.SetFocus();
    return std::nullopt;
  }

  // Both numbers are read before the drawing is touched, so a wrong entry changes nothing. Start
  // 100 and step 5 give three contours 100, 105 and 110; a negative step descends.
  void Write() {
    if (contours_->Items().empty()) {
      Warn("没有选取等高线", "提醒对话框");
      return;
    }
    const auto start = NumberIn(start_, "起高程需要输入数值!");
    if (!start) return;
    // Stays 0 under the same-elevation option, so that every contour gets the start elevation.
    double interval = 0;
    if (!same_.IsSelected()) {
      const auto typed = NumberIn(interval_, "等高距需要输入数值!");
      if (!typed) return;
      interval = *typed;
    }
    acad::Document& drawing = ActiveDocument();
    double elevation = *start;
    for (const acad::ObjectId contour : contours_->Items()) {
      // The form is modeless, so a contour may have been erased since it was picked; the filter
      // also lets meshes in.
      if (drawing.Exists(contour) && ContourElevation(drawing, contour)) {
        drawing.SetColor(contour, NextMarkColor(drawing.Color(contour)));
        drawing.SetElevation(contour, elevation);
        drawing.Update(contour);
      }
      // Skipped entities take their step too: if the second of three is gone, the third still gets
      // 110.
      elevation += interval;
    }
    contours_->Clear();
  }

  // Members are built in this order, so each frame stands before the controls that take its
  // address.
  Control& frame_ = AddFrame(nullptr, "Frame1", "选取等高线方式", {0, 0, 3});
  Control& continuous_ = AddOption(&frame_, "OptionButton1", "等高线高程连续变化", {0, 0}, true);
  Control& same_ = AddOption(&frame_, "OptionButton2", "修改同高程等高线", {1, 0});
  Control& heights_ = AddFrame(nullptr, "Frame2", "修改高程", {1, 0, 3});
  [[maybe_unused]] Control& start_label_ = AddLabel(&heights_, "Label1", "起始高程：", {0, 0});
  Control& start_ = AddTextBox(&heights_, "TextBox1", "请输入高程", {0, 1});
  [[maybe_unused]] Control& start_unit_ = AddLabel(&heights_, "Label3", "米", {0, 2});
  Control& interval_label_ = AddLabel(&heights_, "Label2", "线间高差：", {1, 0});
  Control& interval_ = AddTextBox(&heights_, "TextBox2", kIntervalHint, {1, 1});
  Control& interval_unit_ = AddLabel(&heights_, "Label4", "米", {1, 2});
  std::shared_ptr<acad::SelectionSet> contours_;
};

}  // namespace

void GC_SuZiHuaDengGaoXian() {
  CommandPreamble();
  // The form must outlive this call, since a modeless form is still in use after the command
  // returns.
  thread_local platform::DefaultInstance<SuZiHuaDengGaoXian> form;
  SuZiHuaDengGaoXian& shown = form.Get();
  shown.ShowModeless(Desktop());
}

}  // namespace geoplanix
