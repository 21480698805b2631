/*
 * Builds the options form of the batch commands and checks what is typed into it. One class serves
 * both sources of ground; the controls that survey points alone need stay null for contours, and
 * shared code tests for that before using them. The constructor makes the controls and then
 * connects their handlers. OK runs the checks, stores the numbers in public fields and hides the
 * form, after which the batch calls ReadRun, which reads the controls afresh. A failed check
 * leaves the form open with the focus in the box at fault.
 */
#include "sections/batch_forms.h"

#include <algorithm>
#include <cmath>

#include "host/application.h"
#include "host/prompts.h"
#include "host/survey_points.h"
#include "sections/settings.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

using platform::Control;

constexpr const char* kTypeError = "类型错误";
constexpr const char* kValueError = "值错误";

std::optional<double> NumberIn(const Control& box) { return ParseNumber(box.Text()); }

// Text that is no number counts as 0 and the sign is dropped, so "-20" gives 20.
double AbsoluteNumberIn(const Control& box) { return std::abs(NumberIn(box).value_or(0)); }

/// Shows why `box` cannot be taken, empties it and puts the focus there.
bool Refuse(Control& box, const char* message, const char* title) {
  Warn(message, title);
  box.SetText("");
  box.SetFocus();
  // The result is false in every case, so that a check can be written as `test || Refuse(...)`.
  return false;
}

bool IsNumber(Control& box, const char* message) {
  // Tests whether there is a number, not its value, so "0" passes here.
  return NumberIn(box) || Refuse(box, message, kTypeError);
}

bool IsNonZeroNumber(Control& box, const char* not_number, const char* zero) {
  if (!IsNumber(box, not_number)) return false;
  // The dereference relies on IsNumber having passed just above.
  return *NumberIn(box) != 0 || Refuse(box, zero, kValueError);
}

/// The names offered before, then those of the drawing that are new.
std::vector<std::string> WithBlockNames(std::vector<std::string> names) {
  for (std::string& name : BlockNames()) {
    // The search also covers names added in this loop, so a name that occurs twice is listed once.
    if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

BatchOptionsForm::BatchOptionsForm(bool from_points)
    : Form(from_points ? "PiLiangSection" : "PiLiangByContour", ""), from_points_(from_points) {
  Control& stations = AddFrame(nullptr, "Frame3", "里程、取样信息", {0, 0, 2});
  AddLabel(&stations, "Label5", "起点里程", {0, 0});
  start_ = &AddTextBox(&stations, "Txbqilicheng", "", {0, 1});
  AddLabel(&stations, "Label6", "终点里程", {0, 2});
  end_ = &AddTextBox(&stations, "TxbZonglicheng", "", {0, 3});
  // The end follows from the start and the centreline, so the tab key passes over it.
  end_->tab_stop = false;
  AddLabel(&stations, "Label7", "桩号间距", {0, 4});
  interval_ = &AddTextBox(&stations, "TxbLichengjianju", "", {0, 5});
  // For contours sampling_ stays null, and the other methods take that as the sign that there is
  // no sampling interval.
  if (from_points) {
    AddLabel(&stations, "Label8", "取样间距", {0, 6});
    sampling_ = &AddTextBox(&stations, "TbxCadianjianju", "", {0, 7});
  }

  Control& range = AddFrame(nullptr, "Frame4", "断面范围信息", {1, 0, 2});
  by_boundary_ = &AddOption(&range, "OptSelectPoly",
                            from_points ? "指定图中多段线表示的范围" : "多段线表示的范围", {0, 0});
  // Selected at first, which matches the width boxes being open when the form is made.
  by_widths_ = &AddOption(&range, "OptZiDianKuandu", "指定宽度", {1, 0}, true);
  left_label_ = &AddLabel(&range, "Label9", "左边宽度", {0, 1});
  left_ = &AddTextBox(&range, "Duanmianleftkuan", "", {0, 2});
  right_label_ = &AddLabel(&range, "Label10", "右边宽度", {1, 1});
  right_ = &AddTextBox(&range, "Duanmianrightkuan", "", {1, 2});

  if (from_points) {
    Control& kind = AddFrame(nullptr, "Frame2", "需处理点的在图中的表示类型", {2, 0});
    AddLabel(&kind, "Label3", "请选择需处理的块名", {0, 1});
    point_block_ = &AddOption(&kind, "Optionblock", "点是图块", {1, 0}, true);
    block_name_ = &AddComboBox(&kind, "CblKuaMing", kMarkerBlockName, {1, 1});
    point_entity_ = &AddOption(&kind, "Optionpoint", "点是图型中的“点”图元", {2, 0, 2});
  }

  // Takes the first column when the frame for the kind of point is absent, and stands beside that
  // frame otherwise.
  Control& lines = AddFrame(nullptr, "Frame5", "绘断面线选择", {2, from_points ? 1 : 0});
  draw_lines_ = &AddOption(&lines, "PiLiHuiTu_HuiDuanMianXian", "绘断面线", {0, 0});
  no_lines_ = &AddOption(&lines, "OptionButton2", "不绘断面线", {0, 1}, true);

  AddButton(nullptr, "CmbOK", "确  定", {3, 0}).on_click = [this] { OnOk(); };
  AddButton(nullptr, from_points ? "cmbcancel" : "cmbCancel", "取  消", {3, 1}).on_click = [this] {
    ExitConfirmation(*this);
  };
  // Comes last because the handlers are attached through the control pointers set above.
  ConnectHandlers();
}

void BatchOptionsForm::ConnectHandlers() {
  start_->on_before_update = [this] {
    if (const auto start = NumberIn(*start_)) {
      // A start of 1000 on a centreline 250 long puts 1250 in the end box.
      end_->SetText(PlainText(*start + CurrentSectionSettings().CentrelineLength));
    } else {
      Refuse(*start_, "起点里程请输入数值!", kTypeError);
    }
  };
  end_->on_change = [this] { ShowEndChainage(); };
  // The handlers below keep their own copies of this lambda. Capturing it by reference would leave
  // them with a dangling one when this method returns.
  const auto enable_widths = [this](bool enabled) {
    for (Control* control : {left_, right_, left_label_, right_label_}) {
      control->SetEnabled(enabled);
    }
  };
  by_boundary_->on_click = [enable_widths] { enable_widths(false); };
  by_widths_->on_click = [enable_widths] { enable_widths(true); };
  if (from_points_) {
    point_block_->on_click = [this] {
      block_name_->SetEnabled(true);
      block_name_->SetText(kMarkerBlockName);
    };
    point_entity_->on_click = [this] { block_name_->SetEnabled(false); };
  }
}

// Meant for use after OK, when PassesChecks has ruled out a zero interval; before that, unreadable
// boxes simply come out as 0.
BatchRun BatchOptionsForm::ReadRun(double centreline_length) const {
  BatchRun run;
  run.start = NumberIn(*start_).value_or(0);
  run.interval = AbsoluteNumberIn(*interval_);
  // The end comes from the centreline's length, not from the end box, so editing that box does not
  // change the run.
  run.end = run.start + centreline_length;
  run.by_boundary = by_boundary_->IsSelected();
  // With a boundary the widths stay 0, since each station then gets its own.
  if (!run.by_boundary) {
    run.left_width = AbsoluteNumberIn(*left_);
    run.right_width = AbsoluteNumberIn(*right_);
  }
  run.draw_lines = draw_lines_->IsSelected();
  if (sampling_ != nullptr) run.sampling = AbsoluteNumberIn(*sampling_);
  return run;
}

void BatchOptionsForm::OnActivate() {
  // Each activation returns to drawing no section lines, whatever was chosen before.
  no_lines_->Select();
  start_->SetFocus();
  // The present items go in first and keep their order, so activating again adds just the blocks
  // that are new.
  if (block_name_ != nullptr) block_name_->SetItems(WithBlockNames(block_name_->Items()));
}

void BatchOptionsForm::ShowEndChainage() {
  // Until the start is a number the end box keeps what was typed into it.
  const auto start = NumberIn(*start_);
  if (!start) return;
  // Replaces whatever was typed, rounded to three decimals, so the end box cannot disagree with a
  // valid start.
  end_->SetText(PlainText(RoundToDecimals(*start + CurrentSectionSettings().CentrelineLength, 3)));
}

void BatchOptionsForm::OnOk() {
  if (point_block_ != nullptr) {
    // One text carries both facts: kPointEntityKind stands for point entities, and anything else
    // is the name of the block to look for.
    SurveyPointKind() = point_block_->IsSelected() ? block_name_->Text() : kPointEntityKind;
  }
  if (!PassesChecks()) return;
  Qidianlicheng = NumberIn(*start_).value_or(0);
  Zongdianlicheng = NumberIn(*end_).value_or(0);
  Lichengjianju = NumberIn(*interval_).value_or(0);
  if (sampling_ != nullptr) Cadianjianju = NumberIn(*sampling_).value_or(0);
  // With a boundary the two width fields keep their former values.
  if (IsWidthRange()) {
    dDuanmianleftkuan = NumberIn(*left_).value_or(0);
    dDuanmianrightkuan = NumberIn(*right_).value_or(0);
    // Runs after the fields are stored, because it compares those and not the boxes. It can fail
    // just when sampling_ exists, so setting the focus there needs no null test.
    if (!AcceptsWidthsAgainstSampling()) return sampling_->SetFocus();
  }
  Hide();
}

// Goes through the boxes in order and stops at the first failure, so the user sees one message at
// a time. Widths may be 0, but the station and sampling intervals may not.
bool BatchOptionsForm::PassesChecks() {
  if (!IsNumber(*start_, "起点里程请输入数值!")) return false;
  if (!IsNonZeroNumber(*interval_, "桩号间距需要数值!", "桩号间距不能为零值!")) return false;
  if (sampling_ != nullptr &&
      !IsNonZeroNumber(*sampling_, "取样间距需要数值!", "取样间距不能为零值!")) {
    return false;
  }
  if (!IsWidthRange()) return true;
  return IsNumber(*left_, "段面左边宽度需要数值!") && IsNumber(*right_, "段面右边宽度需要数值!");
}

bool BatchOptionsForm::AcceptsWidthsAgainstSampling() {
  if (sampling_ == nullptr) return true;
  const auto accepts = [this](double width, const char* question) {
    // Asks just when the width is smaller than the interval: with an interval of 5, a width of 3
    // brings the question and a width of 5 does not. Answering yes accepts the width.
    return std::abs(width) >= Cadianjianju || geoplanix::Confirm(question, "提醒您");
  };
  // If the left width is turned down, the question about the right one is not asked.
  return accepts(dDuanmianleftkuan, "取样间距已大于断面左边宽度!") &&
         accepts(dDuanmianrightkuan, "取样间距已大于断面右边宽度!");
}

namespace {

// Fixes the constructor's flag, because DefaultInstance is given a type and no arguments.
class PiLiangByContour : public BatchOptionsForm {
 public:
  PiLiangByContour() : BatchOptionsForm(false) {}
};

class PiLiangSection : public BatchOptionsForm {
 public:
  PiLiangSection() : BatchOptionsForm(true) {}
};

}  // namespace

BatchOptionsForm& ContourBatchForm() {
  // Each thread keeps one holder between calls, so the batch and the settings form reach the same
  // form.
  thread_local platform::DefaultInstance<PiLiangByContour> form;
  return form.Get();
}

BatchOptionsForm& PointBatchForm() {
  thread_local platform::DefaultInstance<PiLiangSection> form;
  return form.Get();
}

}  // namespace geoplanix
