#include "host/application.h"
#include "host/commands.h"
#include "host/prompts.h"

namespace geoplanix {
namespace {

/// The layer of an entity that the user picks. Null, and said so, when there is none.
acad::Layer* PickLayer(std::string_view prompt) {
  try {
    if (const auto entity = CommandLine().GetEntity(prompt)) {
      acad::Document& drawing = ActiveDocument();
      return &drawing.AddLayer(drawing.LayerOf(*entity).Name());
    }
  } catch (const acad::Cancelled&) {
    // Escape is one more way of picking nothing.
  }
  PromptLine("命令：没有选定对象");
  return nullptr;
}

}  // namespace

void CloseLayer() {
  CommandPreamble();
  acad::Document& drawing = ActiveDocument();
  for (acad::Layer* layer : drawing.Layers()) {
    if (layer == &drawing.ActiveLayer()) continue;
    layer->SetFrozen(true);
    layer->SetOn(false);
  }
}

void OpenLayer() {
  CommandPreamble();
  for (acad::Layer* layer : ActiveDocument().Layers()) {
    layer->SetFrozen(false);
    layer->SetOn(true);
  }
  ActiveDocument().Regen();
}

void SetLayer() {
  CommandPreamble();
  const acad::Layer* layer = PickLayer("请选择设置图层的对象:");
  if (layer == nullptr) return;
  try {
    ActiveDocument().SetActiveLayer(*layer);
  } catch (const Error&) {
    // A layer that cannot be made current is reported as nothing picked.
    PromptLine("命令：没有选定对象");
  }
}

void CloseObjectLayer() {
  CommandPreamble();
  acad::Layer* layer = PickLayer("请选择需要关闭的图层上的对象:");
  if (layer == nullptr) return;
  const bool is_current = layer == &ActiveDocument().ActiveLayer();
  if (is_current) {
    Warn("所选对象的图层是当前活动图层，不能被冻结");
  } else {
    layer->SetFrozen(true);
  }
  layer->SetOn(false);
  PromptLine("图层：'" + layer->Name() + (is_current ? "'被关闭" : "'被关闭并冻结"));
}

void DelActiveLayer() {
  CommandPreamble();
  acad::Document& drawing = ActiveDocument();
  acad::Layer& layer = drawing.ActiveLayer();
  layer.SetLocked(false);
  std::vector<acad::ObjectId> entities = drawing.ModelSpace().Items();
  std::erase_if(entities, [&](auto entity) { return &drawing.LayerOf(entity) != &layer; });
  drawing.Erase(entities);
  PromptLine("共有" + std::to_string(entities.size()) + "对象被删除");
  try {
    drawing.SetActiveLayer(drawing.AddLayer("0"));
    drawing.DeleteLayer(layer);
  } catch (const Error&) {
    // Layer "0" stays, and so does a layer that a block or a layout still uses.
  }
}

}  // namespace geoplanix
