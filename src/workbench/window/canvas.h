// The drawing on screen, and what the mouse does on it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "workbench/frontend.h"
#include "workbench/window/scene.h"
#include "workbench/window/viewport.h"

namespace geoplanix::workbench {

class Canvas final : public QWidget {
 public:
  /// How near the cursor must come to pick or snap, in pixels.
  static constexpr double kAperture = 5;

  /// `drawing` gives whichever drawing is open.
  Canvas(std::function<const Drawing&()> drawing, QWidget* parent);

  /// What a click, a drag and the right button answer from now on. `snap_modes` are the
  /// `acad::SnapMode` flags whose marker follows the cursor.
  void Expect(std::optional<Question::Kind> kind, int snap_modes = 0,
              std::span<const ObjectId> picked = {});

  /// Takes note of changes of the drawing and of its view, and paints them soon.
  void Refresh();
  /// Paints now: for a command that shows its work as it goes.
  void RepaintNow();

  const Viewport& View() const { return view_; }
  /// How far a point picked on screen may lie from what it hits, in drawing units.
  double PickDistance() const { return kAperture / view_.Scale(); }
  /// The snapped point that the marker shows, if any.
  const std::optional<PointCoords>& Snapped() const { return snapped_; }

  std::function<void(Answer)> on_answer;
  /// The cursor's place in the drawing, and the snapped point.
  std::function<void(const PointCoords&, const std::optional<PointCoords>&)> on_cursor;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const Drawing& Current() const { return drawing_(); }
  void FollowView();
  void FitExtents();
  void Render();
  void PaintOverlay(QPainter& painter);
  void Click(const QPointF& at);
  void Band(const QPointF& from, const QPointF& to);
  void UpdateSnap(const QPointF& at);

  std::function<const Drawing&()> drawing_;
  Viewport view_;
  QImage image_;
  bool image_valid_ = false;
  bool fitted_ = false;  ///< The view has been fitted to something.
  const Drawing* drawn_ = nullptr;
  std::uint64_t drawn_revision_ = 0;
  std::uint64_t drawn_definitions_ = 0;
  std::uint64_t view_serial_ = 0;
  /// Of the drawn revision, once a view out of plan has needed them.
  std::optional<Elevations> elevations_;

  std::optional<Question::Kind> expected_;
  int snap_modes_ = 0;
  std::vector<ObjectId> picked_;
  /// What is picked, highlighted, over the drawing: kept, so that the cursor need not wait.
  std::optional<QImage> picked_image_;
  std::optional<PointCoords> snapped_;

  std::optional<QPointF> press_;  ///< Where the left button went down.
  std::optional<QPointF> pan_start_;
  QPointF pan_offset_;
  QPointF cursor_;
};

}  // namespace geoplanix::workbench
