#include "host/drawing_edit.h"

#include <algorithm>

#include "host/application.h"

namespace geoplanix {

DrawingEdit::DrawingEdit() : drawing_(ActiveDocument()) {}

DrawingEdit::~DrawingEdit() {
  if (!committed_) Undo();
}

void DrawingEdit::Hide(acad::ObjectId entity) {
  if (!drawing_.IsVisible(entity)) return;
  drawing_.SetVisible(entity, false);
  hidden_.push_back(entity);
}

acad::ObjectId DrawingEdit::Drawn(acad::ObjectId entity) {
  drawn_.push_back(entity);
  return entity;
}

void DrawingEdit::Replace(std::span<const acad::ObjectId> entities) {
  replaced_.insert(replaced_.end(), entities.begin(), entities.end());
}

void DrawingEdit::Commit() {
  std::ranges::sort(replaced_);
  replaced_.erase(std::unique(replaced_.begin(), replaced_.end()), replaced_.end());
  std::erase_if(replaced_, [this](acad::ObjectId id) { return !drawing_.Exists(id); });
  drawing_.Erase(replaced_);
  committed_ = true;
  // What was hidden and is still there comes back into view.
  for (const acad::ObjectId entity : hidden_) {
    if (drawing_.Exists(entity)) drawing_.SetVisible(entity, true);
  }
}

/// A lock keeps what was there before, not what the edit added: their layers are unlocked for as
/// long as it takes to erase them.
void DrawingEdit::EraseDrawn() {
  std::erase_if(drawn_, [this](acad::ObjectId id) { return !drawing_.Exists(id); });
  std::vector<acad::Layer*> locked;
  for (const acad::ObjectId entity : drawn_) {
    acad::Layer& layer = drawing_.AddLayer(drawing_.LayerOf(entity).Name());
    if (layer.IsLocked()) {
      layer.SetLocked(false);
      locked.push_back(&layer);
    }
  }
  drawing_.Erase(drawn_);
  for (acad::Layer* layer : locked) layer->SetLocked(true);
}

void DrawingEdit::Undo() noexcept {
  try {
    EraseDrawn();
  } catch (const std::exception&) {
    // Nothing else can keep them; the old entities come back all the same.
  }
  for (const acad::ObjectId entity : hidden_) {
    try {
      if (drawing_.Exists(entity)) drawing_.SetVisible(entity, true);
    } catch (const std::exception&) {
      // As above.
    }
  }
}

}  // namespace geoplanix
