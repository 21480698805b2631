// The coordinate system of a flat entity, given by the normal of its plane.
#pragma once

#include "geometry/coords.h"

namespace geoplanix::workbench::dxf {

/// The arbitrary axes that a file's flat entities are drawn in.
class Ocs {
 public:
  explicit Ocs(const PointCoords& normal);

  PointCoords ToWorld(const PointCoords& p) const;
  /// The direction in plan of an angle in the entity's plane.
  double WorldAngle(double radians) const;
  /// True when the plane is seen from below, so that turning counter-clockwise in it is turning
  /// clockwise in plan.
  bool IsMirrored() const { return normal_.z < 0; }

 private:
  PointCoords x_axis_;
  PointCoords y_axis_;
  PointCoords normal_;
};

}  // namespace geoplanix::workbench::dxf
