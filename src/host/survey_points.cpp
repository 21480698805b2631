/*
 * Remembers how survey points are drawn and uses that to select and read them. The form's OK
 * button stores the kind, `SurveyPointFilter` turns it into a filter, and `ReadSurveyPoints` takes
 * the positions of the entities found. The kind must therefore be chosen before the filter is
 * built.
 */
#include "host/survey_points.h"

#include "host/application.h"
#include "host/prompts.h"
#include "platform/form.h"

namespace geoplanix {
namespace {

using platform::Control;

/// Asks whether survey points are point entities or block references, and of which block.
class KuaCuangTi : public platform::Form {
 public:
  KuaCuangTi() : Form("KuaCuangTi", "") {
    // Also runs when this option loses its selection, because `Control::Select` raises `on_change`
    // on the old option first. The box is then enabled for a moment, until the click handler of
    // `point_option_`, raised last, disables it.
    block_option_.on_change = [this] {
      block_name_.SetEnabled(true);
      block_name_.SetText("BLpoint");
    };
    point_option_.on_click = [this] { block_name_.SetEnabled(false); };
    AddButton(nullptr, "CommandButton1", "确 定", {1, 0}).on_click = [this] {
      SurveyPointKind() = block_option_.IsSelected() ? block_name_.Text() : kPointEntityKind;
      Unload();
    };
    AddButton(nullptr, "CommandButton2", "取 消", {1, 1}).on_click = [this] {
      ExitConfirmation(*this);
    };
  }

 private:
  void OnActivate() override { block_name_.SetItems(BlockNames()); }

  // The controls below take the address of `frame_`, so it must be declared before them.
  Control& frame_ = AddFrame(nullptr, "Frame1", "需处理的点在图中的表示", {0, 0, 2});
  Control& block_option_ = AddOption(&frame_, "OptionButton1", "点是图块", {1, 0}, true);
  [[maybe_unused]] Control& label_ = AddLabel(&frame_, "Label1", "请选择需处理的块名", {0, 1});
  Control& block_name_ = AddComboBox(&frame_, "CblKuaMing", kMarkerBlockName, {1, 1});
  Control& point_option_ = AddOption(&frame_, "OptionButton2", "点是图型中的“点”图元", {2, 0, 2});
};

}  // namespace

std::string& SurveyPointKind() {
  // One value per thread: a choice made on one thread is not seen on another.
  thread_local std::string kind;
  return kind;
}

// `Form::Show` calls `shared_from_this`, so the form must be owned by a `shared_ptr`.
void ChooseSurveyPointKind() { std::make_shared<KuaCuangTi>()->Show(Desktop()); }

acad::Filter SurveyPointFilter() {
  if (SurveyPointKind() == kPointEntityKind) return {.type = "Point"};
  return {.block_name = SurveyPointKind()};
}

PointList ReadSurveyPoints(std::span<const acad::ObjectId> entities) {
  const acad::Document& drawing = ActiveDocument();
  PointList points;
  points.reserve(entities.size());
  for (const acad::ObjectId entity : entities) points.push_back(drawing.Coordinates(entity)[0]);
  return points;
}

std::vector<std::string> BlockNames() {
  std::vector<std::string> names;
  for (const acad::Block* block : ActiveDocument().Blocks()) names.push_back(block->Name());
  return names;
}

}  // namespace geoplanix
