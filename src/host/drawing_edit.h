// Changing what is in the drawing all at once, or not at all.
#pragma once

#include <span>
#include <vector>

#include "acad/document.h"

namespace geoplanix {

/// An edit of model space that computes first and changes the drawing last. Hide what the user
/// must not pick twice, compute, draw the result and name what it replaces; `Commit` then erases
/// that. Until `Commit` has succeeded the edit can be undone: a failure, or an end without
/// `Commit`, deletes what was drawn and shows again what was hidden, so that the drawing is as it
/// was.
///
///   DrawingEdit edit;
///   const TinCollection result = SwapDiagonal(network);  // may throw: nothing has changed
///   for (const TriangleCoords& t : result) edit.Drawn(DrawTriangle(ModelSpace(), t));
///   edit.Replace(picked.entities);
///   edit.Commit();  // throws, and undoes all, when one of them is on a locked layer
class DrawingEdit {
 public:
  DrawingEdit();
  DrawingEdit(const DrawingEdit&) = delete;
  DrawingEdit& operator=(const DrawingEdit&) = delete;
  ~DrawingEdit();

  /// Takes the entity out of view until the edit ends; it stays hidden only if it is erased.
  /// Throws on a locked layer, as every change does.
  void Hide(acad::ObjectId entity);

  /// Takes note of an entity that the edit has added, and gives it back.
  acad::ObjectId Drawn(acad::ObjectId entity);

  /// These are to be erased by `Commit`.
  void Replace(std::span<const acad::ObjectId> entities);

  /// Erases what is replaced, all or none, and makes the edit final.
  void Commit();

 private:
  void Undo() noexcept;
  void EraseDrawn();

  acad::Document& drawing_;
  std::vector<acad::ObjectId> hidden_;
  std::vector<acad::ObjectId> drawn_;
  std::vector<acad::ObjectId> replaced_;
  bool committed_ = false;
};

}  // namespace geoplanix
