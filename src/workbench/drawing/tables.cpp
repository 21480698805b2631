/*
 * Setters here notify the drawing before they hand out or write the value.
 */
#include "workbench/drawing/tables.h"

#include "text/error.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix::workbench {

void Layer::SetFrozen(bool frozen) {
  // Thawing passes for the current layer too; a refusal leaves the settings untouched.
  if (frozen && this == &drawing_.ActiveLayer()) throw Error("不能冻结当前图层 " + name_);
  Change().frozen = frozen;
}

Layer::Settings& Layer::Change() {
  drawing_.NoteChange();
  return settings_;
}

void TextStyle::SetFontFile(std::string_view path) {
  drawing_.NoteChange();
  font_file_ = path;
}

}  // namespace geoplanix::workbench
