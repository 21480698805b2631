// The form in which the user types one road: cross-section, intersection points and profile.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "road/road_data.h"

namespace geoplanix {

// Every control is a reference member whose initialiser creates it, so the order of declaration is
// the order of creation, and a frame must be declared above the controls placed in it. The
// constructor's body then attaches the handlers. These capture `this`, so the form has to stay at
// one address while its controls can raise events.
class HighWayInterface : public platform::Form {
 public:
  HighWayInterface();

  /// The road data file that "数据写入文件" wrote; empty until then.
  std::string DataFile;

 private:
  using Control = platform::Control;

  /// An intersection point as typed; the superelevation in percent.
  struct JdRecord {
    // The fields stand in another order than in CurveElements, where the radius comes second, so
    // copy them by name. The superelevation needs dividing by 100 on the way: 6 here is 0.06
    // there. The deflection that CurveElements also holds is not among the typed values.
    double x = 0, y = 0, transition = 0, superelevation = 0, radius = 0, widening = 0;
  };

  // The horizontal group.
  void JiaodiansuAfterUpdate();
  void JiaodiansuChange();
  // Runs on entering frame2_ and at every change of x_ or y_, so it has to bear repeated calls and
  // half-typed coordinates.
  void ApplyCurveRule();
  void ZuobiaoOk();
  void ModifyPoints();
  bool ValidChoice(Control& list, const Control& count, std::optional<int>& chosen);
  void ComboBox1Change();
  void ComboBox1BeforeUpdate();
  void ScreenPick();
  void ShowPoint(int k);
  int CurrentPoint() const;

  // The vertical group.
  void TextBoxMChange();
  void TextBoxMAfterUpdate();
  // Serves both profile start boxes once they are updated; `chainage` is true for profile_start_
  // and false for profile_start_elevation_.
  void StartAfterUpdate(Control& box, const char* refusal, bool chainage);
  void Frame4Click();
  // The counterpart for the two boxes of an inner or end vertex, but called at every change, so it
  // sees numbers while they are still being typed.
  void VerticalChange(Control& box, const char* refusal, bool chainage);
  void SuOk();
  void ModifyVertical();
  void ComboBox2Change();
  void ShowVertical(int k);
  // A radius belongs to inner vertices only: of 4 vertices, the second and the third.
  void SetVerticalRadiusEnabled(int k);
  int CurrentVertical() const;

  // LoadRoadData opens the file named in DataFile once Show returns, so that path has to name a
  // complete file. While it is empty, the command goes on with the road loaded last.
  void DataToFile();
  bool CheckBeforeWriting();
  // RoadData takes slopes as fractions while the form labels them in percent, so 1.5 in the box
  // for the cross slope stands for 0.015.
  RoadData Gather() const;

  /// Shows the message, empties the box and gives it the focus.
  void Refuse(Control& box, const std::string& message, const char* title = "类型错误");
  /// Empties a box and gives it the focus, without a word.
  void Clear(Control& box);
  /// Refuses a count box that holds no count; true when it holds one.
  bool RequireCount(Control& box, const char* no_number, const char* no_count);
  void DisableProfileEntry();

  // Kept apart from RoadData because of the percent and the different fields; vertical_ can use
  // the data type itself.
  std::vector<JdRecord> points_;
  std::vector<VerticalPoint> vertical_;
  bool quiet_ = false;  ///< While a refused box is emptied, its own checks keep still.

  // The controls, in tab order.
  Control& frame1_ = AddFrame(nullptr, "Frame1", "平面基本数据", {0, 0});
  // The braces give the place within the parent, row before column: the label sits at {0, 0}, its
  // box beside it at {0, 1}, and the next pair one row down.
  Control& count_label_ = AddLabel(&frame1_, "LabJiaodiansu", "平交点总数", {0, 0});
  Control& count_ = AddTextBox(&frame1_, "Jiaodiansu", "", {0, 1});
  Control& width_label_ = AddLabel(&frame1_, "LabLumiankuan", "路面总宽度", {1, 0});
  Control& width_ = AddTextBox(&frame1_, "LuMIanKuanb", "", {1, 1});
  Control& slope_label_ = AddLabel(&frame1_, "LabLuMianHengPo", "路面横坡度", {2, 0});
  Control& slope_ = AddTextBox(&frame1_, "henPoi", "", {2, 1});
  Control& slope_unit_ = AddLabel(&frame1_, "Label11", "%", {2, 2});
  Control& shoulder_label_ = AddLabel(&frame1_, "Lablujian", "路肩宽度", {3, 0});
  Control& shoulder_ = AddTextBox(&frame1_, "lujiankuan", "", {3, 1});
  Control& shoulder_slope_label_ = AddLabel(&frame1_, "Lablujianpo", "路肩坡度", {4, 0});
  Control& shoulder_slope_ = AddTextBox(&frame1_, "lujianpo", "", {4, 1});
  Control& shoulder_slope_unit_ = AddLabel(&frame1_, "Label12", "%", {4, 2});
  Control& start_label_ = AddLabel(&frame1_, "Label1", "路线起点里程", {5, 0});
  Control& start_ = AddTextBox(&frame1_, "StartLi", "", {5, 1});

  // Lies inside frame1_, yet its own controls count their places from {0, 0} again.
  Control& frame2_ = AddFrame(&frame1_, "Frame2", "JD 1 元素", {6, 0, 3});
  Control& x_label_ = AddLabel(&frame2_, "Label2", "X坐标", {0, 0});
  Control& x_ = AddTextBox(&frame2_, "TextJDX", "", {0, 1});
  Control& y_label_ = AddLabel(&frame2_, "Label3", "Y坐标", {1, 0});
  Control& y_ = AddTextBox(&frame2_, "TextJDY", "", {1, 1});
  Control& label4_ = AddLabel(&frame2_, "Label4", "缓和曲线长", {2, 0});
  Control& transition_ = AddTextBox(&frame2_, "TextLh", "", {2, 1});
  Control& label6_ = AddLabel(&frame2_, "Label6", "超高横坡", {3, 0});
  Control& superelevation_ = AddTextBox(&frame2_, "TextJDb", "", {3, 1});
  Control& label7_ = AddLabel(&frame2_, "Label7", " % ", {3, 2});
  Control& label5_ = AddLabel(&frame2_, "Label5", "曲线圆半径", {4, 0});
  Control& radius_ = AddTextBox(&frame2_, "TextJDr", "", {4, 1});
  Control& label8_ = AddLabel(&frame2_, "Label8", "全加宽值", {5, 0});
  Control& widening_ = AddTextBox(&frame2_, "TextJDjk", "", {5, 1});
  Control& point_ok_ = AddButton(&frame2_, "CmdZuobiaoOk", "确定", {6, 0});
  Control& screen_ = AddButton(&frame2_, "CmdScreenOK", "屏幕指点", {6, 1});
  Control& modify_ = AddButton(&frame2_, "CmdModifOK", "修 改", {6, 2});
  Control& label9_ = AddLabel(&frame2_, "Label9", "第", {7, 0});
  // Starts at "1", in step with the caption of frame2_, and is disabled by the constructor
  // together with the labels on either side.
  Control& point_list_ = AddComboBox(&frame2_, "ComboBox1", "1", {7, 1});
  Control& label10_ = AddLabel(&frame2_, "Label10", "点", {7, 2});
  Control& rotation_frame_ = AddFrame(&frame2_, "FrmXuanzuan", "旋转方式", {8, 0, 3});
  // The two options stand for one flag: RoadCrossSection::about_inner_edge is false for this one
  // and true for the next.
  Control& about_centre_ =
      AddOption(&rotation_frame_, "OptXuanzuanMOde", "绕中心旋转", {0, 0}, true);
  Control& about_inner_edge_ =
      AddOption(&rotation_frame_, "Optxuanzuanmode1", "绕内边旋转", {0, 1});

  Control& frame3_ = AddFrame(nullptr, "Frame3", "立面基本数据", {0, 1});
  Control& label13_ = AddLabel(&frame3_, "Label13", "竖曲线交点总数", {0, 0});
  Control& vertical_count_ = AddTextBox(&frame3_, "TextBoxM", "", {0, 1});
  Control& label14_ = AddLabel(&frame3_, "Label14", "立面起点里程", {1, 0});
  Control& profile_start_ = AddTextBox(&frame3_, "TextBoxSqilicheng", "", {1, 1});
  Control& label15_ = AddLabel(&frame3_, "Label15", "立面起点高程", {2, 0});
  Control& profile_start_elevation_ = AddTextBox(&frame3_, "TextBoxSqiH", "", {2, 1});
  // Disabled by the constructor, unlike frame2_, so vertex entry is closed when the form first
  // opens.
  Control& frame4_ = AddFrame(&frame3_, "Frame4", "竖交点 1 数据", {3, 0, 3});
  Control& label16_ = AddLabel(&frame4_, "Label16", "里  程", {0, 0});
  Control& vertical_chainage_ = AddTextBox(&frame4_, "TextBoxSuLicheng", "", {0, 1});
  Control& label17_ = AddLabel(&frame4_, "Label17", "高 程", {1, 0});
  Control& vertical_elevation_ = AddTextBox(&frame4_, "TextBoxSuGaoCheng", "", {1, 1});
  Control& label18_ = AddLabel(&frame4_, "Label18", "竖曲线半径", {2, 0});
  // Checked at every change like the curve boxes of frame2_, whereas the chainage and elevation
  // above go through VerticalChange.
  Control& vertical_radius_ = AddTextBox(&frame4_, "TextBoxSuR", "", {2, 1});
  Control& vertical_ok_ = AddButton(&frame4_, "CmdSuOK", "确  定", {3, 0});
  Control& vertical_modify_ = AddButton(&frame4_, "CmdSuModif", "修  改", {3, 1});
  Control& label19_ = AddLabel(&frame4_, "Label19", "第", {4, 0});
  Control& vertical_list_ = AddComboBox(&frame4_, "ComboBox2", "1", {4, 1});
  Control& label20_ = AddLabel(&frame4_, "Label20", "点", {4, 2});

  Control& write_ = AddButton(nullptr, "CmdDataToFile", "数据写入文件", {1, 0});
  Control& cancel_ = AddButton(nullptr, "CmdCancel", "取   消", {1, 1});
};

}  // namespace geoplanix
