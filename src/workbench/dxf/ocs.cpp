/*
 * Builds the DXF arbitrary axes for a normal and uses them to turn points and angles of a flat
 * entity into world ones.
 */
#include "workbench/dxf/ocs.h"

#include <cmath>

namespace geoplanix::workbench::dxf {
namespace {

PointCoords Cross(const PointCoords& a, const PointCoords& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

PointCoords Unit(const PointCoords& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector becomes the Z axis, so a missing normal means the plan itself.
  return length > 0 ? PointCoords{v.x / length, v.y / length, v.z / length} : PointCoords{0, 0, 1};
}

}  // namespace

Ocs::Ocs(const PointCoords& normal) : normal_(Unit(normal)) {
  // The rule by which every program finds the same axes for one normal.
  constexpr double kNearPole = 1.0 / 64;
  const bool near_pole = std::abs(normal_.x) < kNearPole && std::abs(normal_.y) < kNearPole;
  // Normal (0, 0, -1) is near the pole: X becomes (-1, 0, 0), Y (0, 1, 0), and the point (5, 2, 0)
  // lands on (-5, 2, 0).
  x_axis_ = Unit(Cross(near_pole ? PointCoords{0, 1, 0} : PointCoords{0, 0, 1}, normal_));
  y_axis_ = Unit(Cross(normal_, x_axis_));
}

PointCoords Ocs::ToWorld(const PointCoords& p) const {
  return {p.x * x_axis_.x + p.y * y_axis_.x + p.z * normal_.x,
          p.x * x_axis_.y + p.y * y_axis_.y + p.z * normal_.y,
          p.x * x_axis_.z + p.y * y_axis_.z + p.z * normal_.z};
}

double Ocs::WorldAngle(double radians) const {
  const PointCoords direction = ToWorld({std::cos(radians), std::sin(radians), 0});
  return std::atan2(direction.y, direction.x);
}

}  // namespace geoplanix::workbench::dxf
