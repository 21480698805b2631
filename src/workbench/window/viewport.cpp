/*
 * Converts between drawing and screen by measuring points along two unit vectors, `right_` and
 * `up_`, that stand square to the viewing direction. SetDirection derives these vectors; Fit,
 * ZoomAbout and Pan then only change the centre and the scale that ToScreen and ToDrawing share.
 * Fit measures with the current direction and size, so both must be set before it. The view's v
 * axis grows upwards and the screen's y downwards, hence the opposite signs wherever the two meet.
 */
#include "workbench/window/viewport.h"

#include <cmath>

namespace geoplanix::workbench {
namespace {

constexpr double kMargin = 0.95;
constexpr double kSmallestSpan = 1e-6;
constexpr double kLargestScale = 1e9;
constexpr double kSmallestScale = 1e-9;

// The vector must not have length zero.
PointCoords Unit(const PointCoords& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

PointCoords Cross(const PointCoords& a, const PointCoords& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

void Viewport::SetDirection(const PointCoords& towards_eye) {
  direction_ = Unit(towards_eye);
  plan_ = direction_.x == 0 && direction_.y == 0 && direction_.z > 0;
  const double across = std::hypot(direction_.x, direction_.y);
  // Seen from straight above or below, no horizontal direction stands out, so the x axis is taken.
  // Otherwise an eye towards 0,-1,0 gives right 1,0,0 and up 0,0,1.
  right_ = across < 1e-12 ? PointCoords{1, 0, 0}
                          : PointCoords{-direction_.y / across, direction_.x / across, 0};
  up_ = Cross(direction_, right_);
}

QPointF Viewport::ToScreen(const PointCoords& p) const {
  const PointCoords d = Minus(p, origin_);
  const double u = Dot(d, right_) - centre_u_;
  const double v = Dot(d, up_) - centre_v_;
  return {size_.width() / 2.0 + u * scale_, size_.height() / 2.0 - v * scale_};
}

PointCoords Viewport::ToDrawing(const QPointF& screen) const {
  const double u = (screen.x() - size_.width() / 2.0) / scale_ + centre_u_;
  const double v = (size_.height() / 2.0 - screen.y()) / scale_ + centre_v_;
  // Out of plan, the result lies in the plane through `origin_` that faces the viewer.
  if (plan_) return {origin_.x + u, origin_.y + v, 0};
  return {origin_.x + u * right_.x + v * up_.x, origin_.y + u * right_.y + v * up_.y,
          origin_.z + u * right_.z + v * up_.z};
}

Box Viewport::VisibleBox() const {
  return Box::Around(ToDrawing({0, 0}), ToDrawing(QPointF(size_.width(), size_.height())));
}

QRectF Viewport::ScreenBounds(const Box& plan, double low, double high) const {
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  for (const PointCoords& corner : plan.Corners()) {
    for (const double z : {low, high}) {
      const QPointF at = ToScreen({corner.x, corner.y, z});
      left = std::min(left, at.x());
      right = std::max(right, at.x());
      top = std::min(top, at.y());
      bottom = std::max(bottom, at.y());
    }
  }
  return {QPointF(left, top), QPointF(right, bottom)};
}

void Viewport::Fit(std::span<const PointCoords> corners) {
  if (corners.empty()) return;
  origin_ = corners.front();
  double min_u = INFINITY, max_u = -INFINITY, min_v = INFINITY, max_v = -INFINITY;
  for (const PointCoords& p : corners) {
    const PointCoords d = Minus(p, origin_);
    min_u = std::min(min_u, Dot(d, right_));
    max_u = std::max(max_u, Dot(d, right_));
    min_v = std::min(min_v, Dot(d, up_));
    max_v = std::max(max_v, Dot(d, up_));
  }
  centre_u_ = (min_u + max_u) / 2;
  centre_v_ = (min_v + max_v) / 2;
  // A single point or a straight row has no extent one way; the smallest span keeps the division
  // below finite.
  const double width = std::max(max_u - min_u, kSmallestSpan);
  const double height = std::max(max_v - min_v, kSmallestSpan);
  scale_ = kMargin * std::min(size_.width() / width, size_.height() / height);
  scale_ = std::clamp(scale_, kSmallestScale, kLargestScale);
}

void Viewport::ZoomAbout(const QPointF& screen, double factor) {
  const double new_scale = std::clamp(scale_ * factor, kSmallestScale, kLargestScale);
  const double dx = screen.x() - size_.width() / 2.0;
  const double dy = size_.height() / 2.0 - screen.y();
  // Solves for the centre that leaves the point under the cursor in place. From scale 1 to 2 with
  // dx 100 the centre moves by 100 - 50 = 50, and the point at u = 100 is again (100 - 50) * 2 =
  // 100 pixels from the middle. At a scale limit nothing moves, as the clamped scale is used.
  centre_u_ += dx / scale_ - dx / new_scale;
  centre_v_ += dy / scale_ - dy / new_scale;
  scale_ = new_scale;
}

void Viewport::Pan(const QPointF& screen_offset) {
  centre_u_ -= screen_offset.x() / scale_;
  centre_v_ += screen_offset.y() / scale_;
}

}  // namespace geoplanix::workbench
