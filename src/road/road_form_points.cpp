// The horizontal group of the road form: the intersection points and their curves.
#include "host/application.h"
#include "host/prompts.h"
#include "road/form_numbers.h"
#include "road/road_form.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

// CurrentPoint reads the number back from between "JD" and "元素", so this text and that parsing
// must change together.
std::string Caption(int k) { return "JD " + std::to_string(k) + " 元素"; }

}  // namespace

// The caption of frame2_ holds the current point, counted from 1: "JD 3 元素" gives 3. Text without
// a number between the two marks gives 1.
int HighWayInterface::CurrentPoint() const {
  const std::string& caption = frame2_.Text();
  const std::size_t from = caption.find("JD") + 2;
  return static_cast<int>(
      ParseNumber(std::string_view(caption).substr(from, caption.find("元素") - from)).value_or(1));
}

void HighWayInterface::JiaodiansuAfterUpdate() {
  const std::optional<double> number = BoxNumber(count_);
  const std::optional<int> count = BoxCount(count_);
  if (!number) return Refuse(count_, "平交点总数需要数值!");
  if (!count) return Refuse(count_, "平交点总数需要整数值!");
  if (*count < 2) return Refuse(count_, "平交点总数至少需要2个!", "值错误");
  if (*count > kMostItems)
    return Refuse(count_, "平交点总数不能多于" + PlainText(kMostItems) + "个!", "值错误");
  // Unlike the resize in ZuobiaoOk, this discards what was entered under the former count.
  points_.assign(static_cast<std::size_t>(*count), {});
  frame2_.SetText(Caption(1));
  point_list_.SetItems({});
  point_list_.SetText("1");
  point_list_.SetItems(OneTo(*count));
  // Runs after the caption is set, because the rule takes the current point from it.
  ApplyCurveRule();
}

void HighWayInterface::JiaodiansuChange() {
  if (!BoxNumber(count_)) {
    frame2_.SetEnabled(false);
    return Clear(count_);
  }
  frame2_.SetEnabled(true);
  ApplyCurveRule();
}

void HighWayInterface::ApplyCurveRule() {
  const std::optional<double> count = BoxNumber(count_);
  if (!count) return Clear(count_);
  const int k = CurrentPoint();
  // The first and last points have no curve. With a count of 5 the curve boxes open for points 2
  // to 4.
  const bool inner = k != 1 && k != *count;
  for (Control* control : {&label4_, &transition_, &label5_, &radius_, &label6_, &superelevation_,
                           &label7_, &label8_, &widening_}) {
    control->SetEnabled(inner);
  }
}

void HighWayInterface::ShowPoint(int k) {
  // Outside the stored points, as before a count has been accepted, the boxes keep their contents.
  if (k < 1 || static_cast<std::size_t>(k) > points_.size()) return;
  const JdRecord& record = points_[static_cast<std::size_t>(k) - 1];
  x_.SetText(PlainText(record.x));
  y_.SetText(PlainText(record.y));
  transition_.SetText(PlainText(record.transition));
  superelevation_.SetText(PlainText(record.superelevation));
  radius_.SetText(PlainText(record.radius));
  widening_.SetText(PlainText(record.widening));
}

// Stores the boxes in the current point and steps to the next, so that repeated OKs walk through
// the whole alignment.
void HighWayInterface::ZuobiaoOk() {
  const int k = CurrentPoint();
  if (!RequireCount(count_, "平交点总数需要数值!", "平交点总数需要整数值!")) return;
  const int n = *BoxCount(count_);
  // Leaves modify mode; the boxes keep what was typed.
  for (Control* control : {&point_list_, &label9_, &label10_}) control->SetEnabled(false);
  // ComboBox1Change returns at once while the list is disabled, so disabling it first keeps this
  // reset from moving the form to point 1.
  point_list_.SetText("1");
  // The caption can still name a point beyond a count that was lowered since. Passing this test
  // also keeps the index below within the resized list.
  if (n < k) return;
  if (!BoxNumber(x_)) return Refuse(x_, "该点的X坐标需要数值!");
  if (!BoxNumber(y_)) return Refuse(y_, "该点的Y坐标需要数值!");
  if (points_.size() != static_cast<std::size_t>(n)) points_.resize(static_cast<std::size_t>(n));
  JdRecord& record = points_[static_cast<std::size_t>(k) - 1];
  // A blank or non-numeric curve box counts as 0, whereas the coordinates above are refused. For
  // the two end points the curve fields stay as they are.
  if (k != 1 && k != n) {
    record.superelevation = BoxNumber(superelevation_).value_or(0);
    record.widening = BoxNumber(widening_).value_or(0);
    record.transition = BoxNumber(transition_).value_or(0);
    record.radius = BoxNumber(radius_).value_or(0);
  }
  record.x = *BoxNumber(x_);
  record.y = *BoxNumber(y_);
  // With 4 points the order is 1, 2, 3, 4 and then 1 again.
  const int next = k == n ? 1 : k + 1;
  frame2_.SetText(Caption(next));
  ShowPoint(next);
  x_.SetFocus();
}

void HighWayInterface::ModifyPoints() {
  point_list_.SetText("1");
  for (Control* control : {&point_list_, &label9_, &label10_}) control->SetEnabled(true);
  frame2_.SetText(Caption(1));
  if (BoxNumber(count_)) ShowPoint(1);
}

// Serves both the horizontal and the vertical list. On true, `chosen` holds a number from 1 to the
// count. A count that is not whole is taken as 0, so no choice passes.
bool HighWayInterface::ValidChoice(Control& list, const Control& count,
                                   std::optional<int>& chosen) {
  chosen = BoxCount(list);
  if (chosen && *chosen >= 1 && *chosen <= BoxCount(count).value_or(0)) return true;
  Warn("修改点的序号需要整数值!\r\n并介于 1 和" + count.Text() + "之间", "类型错误");
  list.SetText("1");
  list.SetFocus();
  return false;
}

void HighWayInterface::ComboBox1Change() {
  if (!point_list_.IsEnabled()) return;
  std::optional<int> k;
  if (!ValidChoice(point_list_, count_, k)) return;
  frame2_.SetText(Caption(*k));
  ShowPoint(*k);
  ApplyCurveRule();
}

void HighWayInterface::ComboBox1BeforeUpdate() {
  std::optional<int> k;
  if (!ValidChoice(point_list_, count_, k)) return;
  if (!BoxNumber(count_)) Clear(count_);
}

void HighWayInterface::ScreenPick() {
  StepAside([this] {
    try {
      const PointCoords picked = CommandLine().GetPoint("请从屏幕上指定JD点", acad::kPositive);
      // The axes change places: the x box takes the drawing's y and the y box its x. A pick at
      // (500.1234, 300) gives x 300 and y 500.123.
      x_.SetText(PlainText(RoundToDecimals(picked.y, 3)));
      y_.SetText(PlainText(RoundToDecimals(picked.x, 3)));
    } catch (const acad::Cancelled&) {
      // The boxes keep what they held.
    }
  });
}

}  // namespace geoplanix
