// How the drawing is laid on the screen: an orthographic view along the viewing direction.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

#include "geometry/box.h"

namespace geoplanix::workbench {

class Viewport {
 public:
  /// `towards_eye` points from the drawing to the viewer; 0,0,1 is the plan.
  void SetDirection(const PointCoords& towards_eye);
  const PointCoords& Direction() const { return direction_; }
  bool IsPlan() const { return plan_; }

  void SetSize(const QSize& size) { size_ = size; }
  const QSize& Size() const { return size_; }

  /// Pixels for one drawing unit.
  double Scale() const { return scale_; }

  QPointF ToScreen(const PointCoords& p) const;
  /// Farther from the viewer is less.
  double Depth(const PointCoords& p) const { return Dot(Minus(p, origin_), direction_); }
  /// The point of the drawing under a screen point; in plan its elevation is 0.
  PointCoords ToDrawing(const QPointF& screen) const;

  /// What the screen shows in plan. Only meaningful in plan view.
  Box VisibleBox() const;
  /// Where on the screen `plan` is seen, at any elevation from `low` to `high`.
  QRectF ScreenBounds(const Box& plan, double low, double high) const;

  /// Shows all of `corners` (points in space), as large as they fit.
  void Fit(std::span<const PointCoords> corners);
  /// Keeps the point under `screen` where it is.
  void ZoomAbout(const QPointF& screen, double factor);
  void Pan(const QPointF& screen_offset);

 private:
  static double Dot(const PointCoords& a, const PointCoords& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  static PointCoords Minus(const PointCoords& a, const PointCoords& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }

  PointCoords direction_{0, 0, 1};
  PointCoords right_{1, 0, 0};
  PointCoords up_{0, 1, 0};
  bool plan_ = true;
  /// Near the drawing, so that large survey coordinates keep their millimetres.
  PointCoords origin_;
  /// The middle of the screen, in view coordinates about `origin_`.
  double centre_u_ = 0;
  double centre_v_ = 0;
  double scale_ = 1;
  QSize size_{800, 600};
};

}  // namespace geoplanix::workbench
