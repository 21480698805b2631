/*
 * Redefining the marker block is emptying it and then extending it; extending alone keeps earlier
 * content.
 */
#include "points/marker_block.h"

#include "host/application.h"
#include "host/survey_points.h"

namespace geoplanix {

acad::Block& EmptyBlock(std::string_view name) {
  acad::Block& block = ActiveDocument().AddBlock(name);
  ActiveDocument().Erase(block.Items());
  return block;
}

acad::Block& RedefineMarkerBlock() {
  // Emptied first, so the point added next is the only one.
  EmptyBlock(kMarkerBlockName);
  return ExtendMarkerBlock();
}

acad::Block& ExtendMarkerBlock() {
  acad::Block& block = ActiveDocument().AddBlock(kMarkerBlockName);
  block.AddPoint({});
  return block;
}

}  // namespace geoplanix
