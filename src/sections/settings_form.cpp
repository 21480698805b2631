/*
 * Shows a form, checks what was typed and turns it into the thread's SectionSettings. A command
 * calls ShowSectionSettings, which sets the mode and shows the form; OnActivate then fits the
 * boxes to that mode. OK runs PassesChecks over the boxes and only then Store, which relies on
 * each text it reads being a number. The boxes keep their texts until UnloadSectionSettings, so
 * FixStartOffset, the showing and the unloading must all reach the same instance.
 */
#include "sections/settings_form.h"

#include <cmath>

#include "host/application.h"
#include "host/prompts.h"
#include "sections/batch_forms.h"
#include "sections/settings.h"
#include "text/numbers.h"

namespace geoplanix {

using platform::Control;

class HuiDuanMian : public platform::Form {
 public:
  HuiDuanMian() : Form("HuiDuanMian", "断面图设置") {
    ok_.on_click = [this] { OnOk(); };
    cancel_.on_click = [this] { ExitConfirmation(*this); };
    pick_.on_click = [this] { StepAside([this] { PickOrigin(); }); };
  }

  // Changes only the controls: the settings stay as they are until Store reads the box on OK.
  void FixStartOffset() {
    start_offset_.SetText("0");
    offset_frame_.SetEnabled(false);
    start_offset_.SetEnabled(false);
  }

 private:
  void OnActivate() override;
  void OnOk();
  bool PassesChecks();
  void Store() const;
  void PickOrigin();

  // Members are initialised in the order declared, so each frame must stand above the controls
  // that take its address.
  Control& scale_frame_ = AddFrame(nullptr, "Frame1", "断面图比例", {0, 0});
  [[maybe_unused]] Control& label1_ = AddLabel(&scale_frame_, "Label1", "横 向  1：", {0, 0});
  Control& horizontal_ = AddTextBox(&scale_frame_, "fmHuiDuanMian_HenBiLi", "1000", {0, 1});
  [[maybe_unused]] Control& label2_ = AddLabel(&scale_frame_, "Label2", "纵 向  1：", {1, 0});
  Control& vertical_ = AddTextBox(&scale_frame_, "fmHuiDuanMian_ZongBiLi", "1000", {1, 1});
  Control& place_frame_ = AddFrame(nullptr, "Frame2", "断面图位置", {0, 1});
  [[maybe_unused]] Control& label3_ = AddLabel(&place_frame_, "Label3", "横坐标：", {0, 0});
  Control& origin_x_ = AddTextBox(&place_frame_, "fmHuiDuanMian_HenZuoBiao", "0", {0, 1});
  [[maybe_unused]] Control& label4_ = AddLabel(&place_frame_, "Label4", "纵坐标：", {1, 0});
  Control& origin_y_ = AddTextBox(&place_frame_, "fmHuiDuanMian_ZongZuoBiao", "0", {1, 1});
  Control& pick_ = AddButton(&place_frame_, "fmHuiDuanMian_GetPoint", "拾 取", {0, 2, 1, 2});
  Control& labels_frame_ = AddFrame(nullptr, "Frame6", "距离标注", {1, 0});
  Control& as_chainage_ = AddOption(&labels_frame_, "OptionButton3", "里程标注", {0, 0}, true);
  [[maybe_unused]] Control& as_number_ =
      AddOption(&labels_frame_, "OptionButton4", "数字标注", {0, 1});
  Control& decimals_frame_ = AddFrame(nullptr, "Frame7", "高程标注位数", {1, 1});
  Control& one_decimal_ = AddOption(&decimals_frame_, "OptionButton5", "1位", {0, 0});
  [[maybe_unused]] Control& two_decimals_ =
      AddOption(&decimals_frame_, "OptionButton6", "2位", {0, 1}, true);
  Control& three_decimals_ = AddOption(&decimals_frame_, "OptionButton7", "3位", {0, 2});
  Control& sheet_frame_ = AddFrame(nullptr, "Frame8", "断面间距", {2, 0});
  [[maybe_unused]] Control& label5_ = AddLabel(&sheet_frame_, "Label5", "列数：", {0, 0});
  Control& columns_ = AddTextBox(&sheet_frame_, "TextBox8", "5", {0, 1});
  [[maybe_unused]] Control& label6_ = AddLabel(&sheet_frame_, "Label6", "行间距：", {0, 2});
  Control& row_spacing_ = AddTextBox(&sheet_frame_, "TextBox9", "200", {0, 3});
  [[maybe_unused]] Control& label7_ = AddLabel(&sheet_frame_, "Label7", "列间距：", {0, 4});
  Control& column_spacing_ = AddTextBox(&sheet_frame_, "TextBox10", "300", {0, 5});
  Control& offset_frame_ = AddFrame(nullptr, "Frame4", "起始里程", {2, 1});
  Control& start_offset_ = AddTextBox(&offset_frame_, "TextBox6", "0", {0, 0});
  [[maybe_unused]] Control& label8_ = AddLabel(&offset_frame_, "Label8", "米", {0, 1});
  Control& ok_ = AddButton(nullptr, "CommandButton2", "确  定", {3, 0});
  Control& cancel_ = AddButton(nullptr, "CommandButton3", "取 消", {3, 1});
};

namespace {

std::optional<double> NumberIn(const Control& box) { return ParseNumber(box.Text()); }

/// "-" and the left width, for a batch whose range is given by widths.
void OffsetFromLeftWidth(const BatchOptionsForm& batch, Control& start_offset) {
  if (!batch.IsWidthRange()) return;
  if (const auto left = ParseNumber(batch.LeftWidthText())) {
    // Taking the absolute value keeps a width typed with a sign from giving two: 20 and -20 both
    // give -20. A distance of 20 is then labelled 0.
    start_offset.SetText("-" + PlainText(std::abs(*left)));
  }
}

std::optional<std::int32_t> WholeNumberIn(const Control& box) {
  const auto number = NumberIn(box);
  if (!number) return std::nullopt;
  // RoundToInt32 reports a number it cannot convert by an Error, which here becomes the same empty
  // result as text that is no number.
  try {
    return RoundToInt32(*number);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

void HuiDuanMian::OnActivate() {
  horizontal_.SetFocus();
  const int mode = CurrentSectionSettings().SectionMode;
  if (mode == kBatchFromPoints) OffsetFromLeftWidth(PointBatchForm(), start_offset_);
  if (mode == kBatchFromContours) OffsetFromLeftWidth(ContourBatchForm(), start_offset_);
  if (mode == kSingleProfile) {
    // A single section needs no grid of places. The boxes keep their texts, which OnOk still
    // checks and stores.
    for (Control* control : {&sheet_frame_, &columns_, &row_spacing_, &column_spacing_}) {
      control->SetEnabled(false);
    }
  }
}

void HuiDuanMian::OnOk() {
  if (!PassesChecks()) return;
  Store();
  Hide();
}

// Stops at the first box refused, so the user gets one warning and the focus lands on the box it
// names.
bool HuiDuanMian::PassesChecks() {
  const auto refuse = [](Control& box, const char* message) {
    Warn(message, "类型错误");
    box.SetFocus();
    return false;
  };
  const auto number = [&](Control& box, const char* message) {
    // Tests whether there is a number, not its value, so 0 passes.
    return NumberIn(box) || refuse(box, message);
  };
  const auto scale = [&](Control& box, const char* not_number, const char* zero) {
    // The number may be read without a test here only because the first check has passed.
    return number(box, not_number) && (*NumberIn(box) != 0 || refuse(box, zero));
  };
  return scale(horizontal_, "横向比例需要输入数值!", "横向比例不能输入 “0” !") &&
         scale(vertical_, "绘向比例需要输入数值!", "绘向比例不能输入 “0” !") &&
         number(origin_x_, "绘图横坐标需要输入数值!") &&
         number(origin_y_, "绘图纵坐标需要输入数值!") &&
         (WholeNumberIn(columns_) || refuse(columns_, "列数需要输入整数值!")) &&
         number(row_spacing_, "行间距需要输入数值!") &&
         number(column_spacing_, "列间距需要输入数值!") &&
         number(start_offset_, "起始里程需要输入数值!");
}

void HuiDuanMian::Store() const {
  SectionSettings& settings = CurrentSectionSettings();
  // At 1:500 a metre becomes 1000 / 500 = 2 drawing units. The sign is dropped because HasScales
  // wants positive factors, and PassesChecks has ruled out a division by 0.
  settings.HorizontalFactor = 1000 / std::abs(*NumberIn(horizontal_));
  settings.VerticalFactor = 1000 / std::abs(*NumberIn(vertical_));
  settings.DrawingOrigin = {*NumberIn(origin_x_), *NumberIn(origin_y_), 0};
  settings.SectionStartOffset = *NumberIn(start_offset_);
  // A count of 0 or less is kept, and gives SheetGrid its endless row.
  settings.SheetColumns = *WholeNumberIn(columns_);
  settings.SheetRowSpacing = *NumberIn(row_spacing_);
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  settings.SheetColumnSpacing = RoundHalfEven(*NumberIn(column_spacing_));
  settings.LabelAsChainage = as_chainage_.IsSelected();
  // Two decimals is the fallback, so its button is never read.
  settings.LabelDecimals = one_decimal_.IsSelected() ? 1 : three_decimals_.IsSelected() ? 3 : 2;
}

void HuiDuanMian::PickOrigin() {
  try {
    // A cancelled pick throws here, before any box or setting has changed.
    const PointCoords p = CommandLine().GetPoint("请从屏幕上指定绘断面图的起点", acad::kPositive);
    // A picked 12.34567 appears as 12.3457, and that text is what Store reads.
    origin_x_.SetText(PlainText(RoundToDecimals(p.x, 4)));
    origin_y_.SetText(PlainText(RoundToDecimals(p.y, 4)));
    CurrentSectionSettings().DrawingOrigin = {p.x, p.y, 0};
  } catch (const acad::Cancelled&) {
    // The form comes back with its entries as they were.
  }
}

HuiDuanMian& SectionSettingsForm() {
  // One form per thread, matching the settings that CurrentSectionSettings keeps per thread.
  thread_local platform::DefaultInstance<HuiDuanMian> form;
  return form.Get();
}

void ShowSectionSettings(int mode) {
  // Must come before Show, since OnActivate reads the mode.
  CurrentSectionSettings().SectionMode = mode;
  SectionSettingsForm().Show(Desktop());
}

void FixStartOffset() { SectionSettingsForm().FixStartOffset(); }

void UnloadSectionSettings() { SectionSettingsForm().Unload(); }

}  // namespace geoplanix
