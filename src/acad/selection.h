#pragma once

#include <optional>
#include <span>
#include <string>

#include "acad/entities.h"

namespace geoplanix::acad {

/// Which entities a selection takes. Every condition that is given must hold. Names match without
/// regard to letter case.
struct Filter {
  /// Group code 0. "polyline" admits 2D and 3D polylines and meshes; a leading "*" stands for any
  /// beginning, so "*polyline" admits lightweight polylines too.
  std::optional<std::string> type;
  /// Group code 2: references of this block.
  std::optional<std::string> block_name;
  /// Group code 60.
  bool visible_only = false;
};

enum class PolygonMode {
  kFence,     ///< What the open line crosses or touches, in the order in which it does.
  kWindow,    ///< What lies wholly inside the polygon.
  kCrossing,  ///< What lies inside the polygon or meets its outline.
};

/// A named list of model-space entities, each at most once. Selecting appends to it, oldest first
/// unless said otherwise. It goes by the entities' real shapes in plan, whatever the zoom, and
/// takes only what is on view, except for `SelectAll`.
class SelectionSet {
 public:
  virtual const std::string& Name() const = 0;

  /// Valid until the set changes. Entities that were erased meanwhile are still listed.
  virtual std::span<const ObjectId> Items() const = 0;

  /// Lets the user pick. Escape takes nothing and gives false.
  virtual bool SelectOnScreen(const Filter& filter) = 0;

  virtual void SelectAll(const Filter& filter) = 0;

  /// What lies in the rectangle or meets it. Equal corners pick what passes through that point.
  virtual void SelectCrossing(const PointCoords& corner, const PointCoords& opposite,
                              const Filter& filter) = 0;

  virtual void SelectByPolygon(PolygonMode mode, std::span<const PointCoords> points,
                               const Filter& filter) = 0;

  /// Empties the set. The entities stay in the drawing.
  virtual void Clear() = 0;

  /// Takes the set out of the drawing. From then on it is empty, and selecting into it throws. So
  /// it is, too, once the drawing is closed.
  virtual void Delete() noexcept = 0;

 protected:
  ~SelectionSet() = default;
};

}  // namespace geoplanix::acad
