/*
 * Connects the form's controls to their handlers and holds the helpers that turn down bad input.
 * Some boxes are checked after an update and others at every change; both kinds end in Refuse,
 * which warns, empties the box and returns the focus to it. The quiet_ flag links Clear with the
 * checks made at every change.
 */
#include "road/road_form.h"

#include "host/prompts.h"
#include "road/form_numbers.h"

namespace geoplanix {

HighWayInterface::HighWayInterface() : Form("HighWayInterface", "公路数据输入") {
  for (Control* control :
       {&point_list_, &label9_, &label10_, &vertical_list_, &label19_, &label20_, &frame4_}) {
    control->SetEnabled(false);
  }
  count_.on_after_update = [this] { JiaodiansuAfterUpdate(); };
  count_.on_change = [this] { JiaodiansuChange(); };
  // The handlers outlive this lambda: they keep the control by reference and the message as a bare
  // pointer, so pass string literals.
  const auto number_on_leaving = [this](Control& box, const char* refusal) {
    box.on_after_update = [this, &box, refusal] {
      if (!BoxNumber(box)) Refuse(box, refusal);
    };
  };
  number_on_leaving(width_, "路面总宽度需要数值!");
  number_on_leaving(slope_, "路面横坡度需要数值!");
  number_on_leaving(shoulder_, "路肩宽度需要数值!");
  number_on_leaving(shoulder_slope_, "路肩坡度需要数值!");
  number_on_leaving(start_, "路线起点里程需要数值!");
  const auto number_at_change = [this](Control& box, const char* refusal) {
    box.on_change = [this, &box, refusal] {
      // Refuse empties the box, which is itself a change of text; without quiet_ that could raise
      // a second refusal from inside the first.
      if (!quiet_ && !BoxNumber(box)) Refuse(box, refusal);
    };
  };
  number_at_change(transition_, "缓和曲线长度需要数值!");
  number_at_change(radius_, "曲线圆半径需要数值!");
  number_at_change(superelevation_, "超高横坡需要数值!");
  number_at_change(widening_, "全加宽值需要数值!");
  number_at_change(vertical_radius_, "竖曲线半径需要数值!");

  frame2_.on_enter = [this] { ApplyCurveRule(); };
  x_.on_change = [this] { ApplyCurveRule(); };
  y_.on_change = [this] { ApplyCurveRule(); };
  point_ok_.on_click = [this] { ZuobiaoOk(); };
  screen_.on_click = [this] { ScreenPick(); };
  modify_.on_click = [this] { ModifyPoints(); };
  point_list_.on_change = [this] { ComboBox1Change(); };
  point_list_.on_before_update = [this] { ComboBox1BeforeUpdate(); };

  vertical_count_.on_change = [this] { TextBoxMChange(); };
  vertical_count_.on_after_update = [this] { TextBoxMAfterUpdate(); };
  // The last argument tells the shared handler whether the box holds a chainage or an elevation.
  profile_start_.on_after_update = [this] {
    StartAfterUpdate(profile_start_, "立面起点里程需要数值!", true);
  };
  profile_start_elevation_.on_after_update = [this] {
    StartAfterUpdate(profile_start_elevation_, "立面起点高程需要数值!", false);
  };
  frame4_.on_click = [this] { Frame4Click(); };
  vertical_chainage_.on_change = [this] {
    VerticalChange(vertical_chainage_, "竖曲线交点里程需要数值!", true);
  };
  vertical_elevation_.on_change = [this] {
    VerticalChange(vertical_elevation_, "竖曲线交点高程需要数值!", false);
  };
  vertical_ok_.on_click = [this] { SuOk(); };
  vertical_modify_.on_click = [this] { ModifyVertical(); };
  vertical_list_.on_change = [this] { ComboBox2Change(); };

  write_.on_click = [this] { DataToFile(); };
  cancel_.on_click = [this] { ExitConfirmation(*this); };
}

void HighWayInterface::Refuse(Control& box, const std::string& message, const char* title) {
  Warn(message, title);
  Clear(box);
}

void HighWayInterface::Clear(Control& box) {
  quiet_ = true;
  box.SetText("");
  // Lowered before the focus moves, so handlers that the move sets off run their checks as usual.
  quiet_ = false;
  box.SetFocus();
}

bool HighWayInterface::RequireCount(Control& box, const char* no_number, const char* no_count) {
  if (BoxCount(box)) return true;
  // Text that is no number, such as "abc", gets the first message; a number that is no count, such
  // as 2.5 or 0, gets the second.
  Refuse(box, BoxNumber(box) ? no_count : no_number);
  return false;
}

}  // namespace geoplanix
