/*
 * Finds or makes a layer in the active document and sets its properties, with `PrepareLayer`
 * building on `ColoredLayer`.
 */
#include "host/layers.h"

#include "host/application.h"

namespace geoplanix {

acad::Layer& ColoredLayer(std::string_view name, int color) {
  acad::Layer& layer = ActiveDocument().AddLayer(name);
  layer.SetColor(color);
  return layer;
}

acad::Layer& PrepareLayer(std::string_view name, int color, std::optional<int> lineweight) {
  acad::Layer& layer = ColoredLayer(name, color);
  if (lineweight) layer.SetLineweight(*lineweight);
  // Thawed before `SetActiveLayer`, as a frozen layer cannot be made current.
  layer.SetFrozen(false);
  layer.SetLocked(false);
  layer.SetOn(true);
  ActiveDocument().SetActiveLayer(layer);
  return layer;
}

}  // namespace geoplanix
