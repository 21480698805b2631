// The vertical group of the road form, and the writing of the road data file.
#include "geometry/plane.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "road/form_numbers.h"
#include "road/road_form.h"

namespace geoplanix {
namespace {

// CurrentVertical finds the number between "竖交点" and "数据", so the wording here is part of that
// parsing.
std::string Caption(int k) { return "竖交点  " + std::to_string(k) + " 数据"; }

/// The turn at `at` from the leg before to the leg after, in -180 to +180; positive to the right.
double Deflection(const SurveyPoint& before, const SurveyPoint& at, const SurveyPoint& after) {
  // Both legs are measured in the direction of travel, so a straight run gives equal directions
  // and a turn of 0.
  const double in = DistanceAndDirection(at.x - before.x, at.y - before.y).direction;
  const double out = DistanceAndDirection(after.x - at.x, after.y - at.y).direction;
  double turn = out - in;
  // Brings a difference that crosses north back into range: 350 followed by 10 gives -340, hence
  // +20, and 10 followed by 350 gives 340, hence -20.
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  return turn;
}

}  // namespace

int HighWayInterface::CurrentVertical() const {
  const std::string& caption = frame4_.Text();
  // The marker's length is taken in bytes, the unit that find counts in. Its number of characters
  // would start the number too early.
  const std::size_t from = caption.find("竖交点") + std::string_view("竖交点").size();
  return static_cast<int>(
      ParseNumber(std::string_view(caption).substr(from, caption.find("数据") - from)).value_or(1));
}

void HighWayInterface::DisableProfileEntry() {
  for (Control* control : {&frame4_, &profile_start_, &profile_start_elevation_}) {
    control->SetEnabled(false);
  }
}

void HighWayInterface::TextBoxMChange() {
  // Needs a whole number, not just a number as JiaodiansuChange does: "2.5" closes the frame and
  // clears the box.
  if (BoxCount(vertical_count_)) {
    frame4_.SetEnabled(true);
    return;
  }
  frame4_.SetEnabled(false);
  Clear(vertical_count_);
}

// Accepts the number of profile points and starts their entry afresh. A refused count also closes
// the frame and the two start boxes, which stay closed until a valid one is given.
void HighWayInterface::TextBoxMAfterUpdate() {
  const std::optional<int> count = BoxCount(vertical_count_);
  if (!count || *count < 2) {
    DisableProfileEntry();
    // A profile needs its start and its end; fewer could not be read back.
    if (count) return Refuse(vertical_count_, "竖曲线交点总数至少需要2个!", "值错误");
    return Clear(vertical_count_);
  }
  if (*count > kMostItems) {
    DisableProfileEntry();
    return Refuse(vertical_count_, "竖曲线交点总数不能多于" + PlainText(kMostItems) + "个!",
                  "值错误");
  }
  // Drops the records of the former count, including a start that StartAfterUpdate stored.
  vertical_.assign(static_cast<std::size_t>(*count), {});
  frame4_.SetText(Caption(1));
  profile_start_.SetEnabled(true);
  profile_start_elevation_.SetEnabled(true);
  vertical_list_.SetItems({});
  vertical_list_.SetText("1");
  vertical_list_.SetItems(OneTo(*count));
  // The caption now stands at point 1, an end of the profile, and the ends have no vertical curve.
  vertical_radius_.SetEnabled(false);
  label18_.SetEnabled(false);
}

// Serves both start boxes; `chainage` tells which field of the first record to set. If that leaves
// the current point at an end, its box is refreshed from the record.
void HighWayInterface::StartAfterUpdate(Control& box, const char* refusal, bool chainage) {
  const std::optional<double> value = BoxNumber(box);
  if (!value) return Refuse(box, refusal);
  const std::optional<int> count = BoxCount(vertical_count_);
  if (!count) {
    // Tells a count that is no number from one that is not whole. With "abc" the start box is
    // cleared too, while with "2.5" its value stays and just the count must be typed again.
    const bool no_number = !BoxNumber(vertical_count_);
    Warn(no_number ? "先要确定竖曲线交点总数!" : "竖曲线交点总数需要整数值!", "类型错误");
    frame4_.SetEnabled(false);
    if (no_number) Clear(box);
    return Clear(vertical_count_);
  }
  // The list can still be empty here. At least two records are made, so front() exists even for a
  // count of 0, and a negative count does not turn into a huge size.
  if (vertical_.empty()) vertical_.resize(static_cast<std::size_t>(std::max(*count, 2)));
  (chainage ? vertical_.front().chainage : vertical_.front().elevation) = *value;
  const int k = CurrentVertical();
  if (k == 1 || k == *count) {
    vertical_radius_.SetEnabled(false);
    // The stored list can be shorter than the count now in the box.
    if (static_cast<std::size_t>(k) <= vertical_.size()) {
      const VerticalPoint& record = vertical_[static_cast<std::size_t>(k) - 1];
      Control& shown = chainage ? vertical_chainage_ : vertical_elevation_;
      shown.SetText(PlainText(chainage ? record.chainage : record.elevation));
    }
  } else {
    vertical_radius_.SetEnabled(true);
  }
}

// Explains why the frame cannot be used while the count is missing or not whole, then closes the
// entry boxes. With a whole count the click does nothing.
void HighWayInterface::Frame4Click() {
  if (BoxCount(vertical_count_)) return;
  Warn(BoxNumber(vertical_count_) ? "竖曲线交点总数需要整数值!" : "竖曲线交点总数需要数值!",
       "类型错误");
  DisableProfileEntry();
  Clear(vertical_count_);
}

// Handles edits of the chainage and elevation boxes of the current point. The value is not stored
// here; that waits for SuOk. While quiet_ is set, changes pass without any check or message.
void HighWayInterface::VerticalChange(Control& box, const char* refusal, bool chainage) {
  if (quiet_) return;
  if (!BoxNumber(box)) return Refuse(box, refusal);
  const std::optional<int> count = BoxCount(vertical_count_);
  if (!count) {
    const bool no_number = !BoxNumber(vertical_count_);
    Warn(no_number ? "先要确定竖曲线交点总数!" : "竖曲线交点总数需要整数值!", "类型错误");
    frame4_.SetEnabled(false);
    if (no_number && chainage) Clear(box);
    return Clear(vertical_count_);
  }
  // The caption decides which point the edit belongs to, and with it whether the radius box is
  // open.
  const int k = CurrentVertical();
  SetVerticalRadiusEnabled(k);
  if (k == 1 && !vertical_.empty()) {
    // The start of the profile changes only through the two start boxes.
    box.SetText(PlainText(chainage ? vertical_.front().chainage : vertical_.front().elevation));
  }
}

void HighWayInterface::SetVerticalRadiusEnabled(int k) {
  // With a count of 4 the radius opens for points 2 and 3. A count that is not whole is taken as
  // 0, which matches no point, so then point 1 alone is closed.
  const bool inner = k != 1 && k != BoxCount(vertical_count_).value_or(0);
  vertical_radius_.SetEnabled(inner);
  label18_.SetEnabled(inner);
}

void HighWayInterface::ShowVertical(int k) {
  // An index outside the stored records leaves the three boxes as they were.
  if (k < 1 || static_cast<std::size_t>(k) > vertical_.size()) return;
  const VerticalPoint& record = vertical_[static_cast<std::size_t>(k) - 1];
  vertical_chainage_.SetText(PlainText(record.chainage));
  vertical_elevation_.SetText(PlainText(record.elevation));
  vertical_radius_.SetText(PlainText(record.radius));
}

// Stores the boxes in the current profile point and steps to the next, returning to 1 after the
// last. Refusals come before any field is written, so a record is not left half changed.
void HighWayInterface::SuOk() {
  const int k = CurrentVertical();
  if (!RequireCount(vertical_count_, "竖交点总数需要数值!", "竖交点总数需要整数值!")) return;
  const int m = *BoxCount(vertical_count_);
  for (Control* control : {&vertical_list_, &label19_, &label20_}) control->SetEnabled(false);
  // With the list already disabled, ComboBox2Change ignores this reset and the caption keeps its
  // point.
  vertical_list_.SetText("1");
  // The count may have been lowered below the point in the caption; then there is no record to
  // store into.
  if (m < k) return;
  if (!BoxNumber(vertical_chainage_)) return Refuse(vertical_chainage_, "竖交点里程需要数值!");
  if (!BoxNumber(vertical_elevation_)) return Refuse(vertical_elevation_, "竖交点高程需要数值!");
  if (vertical_.size() != static_cast<std::size_t>(m))
    vertical_.resize(static_cast<std::size_t>(m));
  VerticalPoint& record = vertical_[static_cast<std::size_t>(k) - 1];
  if (k != 1 && k != m) {
    // Unlike the curve boxes of ZuobiaoOk, where a blank means 0, an inner point must have a
    // radius here.
    if (!BoxNumber(vertical_radius_)) return Refuse(vertical_radius_, "竖曲线半径需要数值!");
    record.radius = *BoxNumber(vertical_radius_);
  }
  record.chainage = *BoxNumber(vertical_chainage_);
  record.elevation = *BoxNumber(vertical_elevation_);
  const int next = k == m ? 1 : k + 1;
  frame4_.SetText(Caption(next));
  ShowVertical(next);
  vertical_chainage_.SetFocus();
}

// Enters modify mode at point 1. The list stays open for choosing points until SuOk disables it
// again.
void HighWayInterface::ModifyVertical() {
  for (Control* control : {&vertical_list_, &label19_, &label20_}) control->SetEnabled(true);
  vertical_list_.SetText("1");
  frame4_.SetText(Caption(1));
  if (BoxNumber(vertical_count_)) ShowVertical(1);
}

void HighWayInterface::ComboBox2Change() {
  // Changes made to the list outside modify mode, such as the reset in SuOk, must not move the
  // current point.
  if (!vertical_list_.IsEnabled()) return;
  std::optional<int> k;
  if (!ValidChoice(vertical_list_, vertical_count_, k)) return;
  frame4_.SetText(Caption(*k));
  ShowVertical(*k);
  SetVerticalRadiusEnabled(*k);
}

// Tests every box that Gather dereferences, so a box added there needs a check here. Stops at the
// first failure, with the focus left to Refuse. Refuse returns nothing, so the comma operator
// supplies the false.
bool HighWayInterface::CheckBeforeWriting() {
  const std::optional<int> n = BoxCount(count_);
  if (!BoxNumber(count_)) return Refuse(count_, "平交点总数需要数值!"), false;
  if (!n) return Refuse(count_, "平交点总数需要整数值!"), false;
  if (*n < 2) return Refuse(count_, "平交点总数至少需要2个!", "值错误"), false;
  const std::pair<Control*, const char*> numbers[] = {{&width_, "路面总宽度需要数值!"},
                                                      {&slope_, "路面横坡度需要数值!"},
                                                      {&shoulder_, "路肩宽度需要数值!"},
                                                      {&shoulder_slope_, "路肩坡度需要数值!"},
                                                      {&start_, "路线起点里程需要数值!"}};
  for (const auto& [box, refusal] : numbers) {
    if (!BoxNumber(*box)) return Refuse(*box, refusal), false;
  }
  const std::optional<int> m = BoxCount(vertical_count_);
  // Both counts below 2 and texts without a whole number land here; the tests inside then pick the
  // message that fits.
  if (!m || *m < 2) {
    DisableProfileEntry();
    if (!BoxNumber(vertical_count_))
      return Refuse(vertical_count_, "竖曲线交点总数需要数值!"), false;
    if (!m) return Refuse(vertical_count_, "竖曲线交点总数需要整数值!"), false;
    return Refuse(vertical_count_, "竖曲线交点总数至少需要2个!", "值错误"), false;
  }
  if (!BoxNumber(profile_start_)) return Refuse(profile_start_, "立面起点里程需要数值!"), false;
  if (!BoxNumber(profile_start_elevation_)) {
    return Refuse(profile_start_elevation_, "立面起点高程需要数值!"), false;
  }
  return true;
}

// Requires CheckBeforeWriting to have returned true, since the boxes are dereferenced without
// another test.
RoadData HighWayInterface::Gather() const {
  RoadData road;
  road.section = {.pavement_width = *BoxNumber(width_),
                  .cross_slope = *BoxNumber(slope_) / 100,
                  .about_inner_edge = about_inner_edge_.IsSelected(),
                  .shoulder_width = *BoxNumber(shoulder_),
                  .shoulder_slope = *BoxNumber(shoulder_slope_) / 100};
  // Works on a copy cut or filled up to the count in the box, so that points_ itself keeps its
  // records. Points not yet entered go out as default records.
  std::vector<JdRecord> typed = points_;
  typed.resize(static_cast<std::size_t>(*BoxCount(count_)));
  // All positions are placed before any curve, because a deflection needs the point after as well
  // as the one before.
  for (const JdRecord& record : typed) road.points.push_back({.position = {record.x, record.y}});
  // Covers the inner points alone: with 4 points j takes 1 and 2. Writing j + 1 on the left avoids
  // subtracting from an unsigned size.
  for (std::size_t j = 1; j + 1 < typed.size(); ++j) {
    const JdRecord& record = typed[j];
    road.points[j].curve = {record.transition, record.radius, record.superelevation / 100,
                            record.widening,
                            Deflection(road.points[j - 1].position, road.points[j].position,
                                       road.points[j + 1].position)};
  }
  road.start_chainage = *BoxNumber(start_);
  road.profile = vertical_;
  road.profile.resize(static_cast<std::size_t>(*BoxCount(vertical_count_)));
  // The start boxes have the last word on the first point, over whatever vertical_ holds for it.
  // Its radius takes the default, as the start has no curve.
  road.profile.front() = {*BoxNumber(profile_start_), *BoxNumber(profile_start_elevation_)};
  return road;
}

void HighWayInterface::DataToFile() {
  if (!CheckBeforeWriting()) return;
  Hide();
  DataFile = ShowOpenFileDialog("保存公路数据的文件名");
  if (DataFile.empty()) return;
  ItemWriter file = CreateDataFile(DataFile);
  WriteRoadData(file, Gather());
  file.Commit();
}

}  // namespace geoplanix
