/*
 * Shows the drawing in a Qt widget and turns mouse work into the answer lines that a user could
 * type. Expect sets which question is open, and the mouse handlers then change view_ or call
 * on_answer. Painting has two layers: Render draws the scene into image_, and the overlay puts the
 * picked entities, the drag band and the snap marker on top. image_valid_ and picked_image_ keep
 * both from being rebuilt at every mouse move, so whatever changes the view or the drawing must
 * reset them.
 */
#include "workbench/window/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "text/numbers.h"
#include "workbench/drawing/selection.h"
#include "workbench/window/colors.h"

namespace geoplanix::workbench {
namespace {

/// A drag shorter than this is a click.
constexpr double kLeastDrag = 4;
constexpr double kWheelStep = 1.2;
constexpr double kWheelNotch = 120;
const QColor kHighlight{255, 210, 60};
const QColor kSnapColor{255, 160, 0};

/// A clicked point to the decimals that a pixel can tell apart.
std::string Typed(const PointCoords& p, double scale) {
  constexpr int kMostDecimals = 9;
  // At scale 50 the logarithm is about 1.7, which gives 2 decimals. At 0.1 it is -1, and the clamp
  // makes it 0.
  const int decimals = std::clamp(static_cast<int>(std::ceil(std::log10(scale))), 0, kMostDecimals);
  return ExactText(RoundToDecimals(p.x, decimals)) + "," +
         ExactText(RoundToDecimals(p.y, decimals));
}

/// The corners in space of what the drawing shows: its plan extent from its lowest to its
/// highest elevation.
std::vector<PointCoords> SpaceCorners(const Drawing& drawing) {
  const Box plan = drawing.Extent();
  if (plan.IsEmpty()) return {};
  const Elevations elevations = ElevationsOf(drawing);
  std::vector<PointCoords> corners;
  for (const PointCoords& corner : plan.Corners()) {
    corners.push_back({corner.x, corner.y, elevations.low});
    corners.push_back({corner.x, corner.y, elevations.high});
  }
  return corners;
}

}  // namespace

Canvas::Canvas(std::function<const Drawing&()> drawing, QWidget* parent)
    : QWidget(parent), drawing_(std::move(drawing)) {
  // Without tracking, Qt reports moves only while a button is held, and the snap marker would not
  // follow the cursor.
  setMouseTracking(true);
  // Keys go to the command line, whatever was clicked.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::CrossCursor);
  setMinimumSize(320, 240);
  // Qt then erases nothing before paintEvent, so that method must cover every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::Expect(std::optional<Question::Kind> kind, int snap_modes,
                    std::span<const ObjectId> picked) {
  expected_ = kind;
  snap_modes_ = snap_modes;
  picked_.assign(picked.begin(), picked.end());
  picked_image_.reset();
  snapped_.reset();
  // A press made under the last question must not answer this one.
  press_.reset();
  update();
}

void Canvas::Refresh() {
  const Drawing& drawing = Current();
  const bool changed = &drawing != drawn_ || drawing.Revision() != drawn_revision_ ||
                       drawing.DefinitionsRevision() != drawn_definitions_;
  // The first entities of an empty drawing come into view.
  const bool first_content = !fitted_ && changed && !drawing.Extent().IsEmpty();
  // Other changes keep the view, so an edit does not undo the user's panning and zooming.
  if (&drawing != drawn_ || drawing.CurrentView().serial != view_serial_ || first_content) {
    FollowView();
  }
  if (changed) {
    image_valid_ = false;
    picked_image_.reset();
  }
  update();
}

void Canvas::RepaintNow() {
  Refresh();
  repaint();
}

void Canvas::FollowView() {
  const Drawing& drawing = Current();
  const workbench::View& wanted = drawing.CurrentView();
  view_serial_ = wanted.serial;
  view_.SetDirection(wanted.direction);
  if (wanted.window) {
    const auto corners = wanted.window->Corners();
    view_.Fit(corners);
    fitted_ = true;
  } else {
    FitExtents();
  }
  image_valid_ = false;
  picked_image_.reset();
}

void Canvas::FitExtents() {
  const std::vector<PointCoords> corners = SpaceCorners(Current());
  fitted_ = !corners.empty();
  if (fitted_) view_.Fit(corners);
}

void Canvas::Render() {
  const Drawing& drawing = Current();
  // Must come before the drawn_ fields are overwritten below, as it compares against them.
  // Elevations are kept across pans and zooms, and a plan view does without them.
  if (&drawing != drawn_ || drawing.Revision() != drawn_revision_) elevations_.reset();
  if (!elevations_ && !view_.IsPlan()) elevations_ = ElevationsOf(drawing);
  drawn_ = &drawing;
  drawn_revision_ = drawing.Revision();
  drawn_definitions_ = drawing.DefinitionsRevision();
  image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  image_.fill(kGround);
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing);
  try {
    Paint(painter, MakeScene(drawing, view_, {}, elevations_.value_or(Elevations{})));
  } catch (const std::exception& error) {
    // A drawing that cannot be shown must not take the window down with it.
    painter.setPen(Qt::red);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(error.what()));
  }
  // Set after a failure too, so that the message stays up and the scene is not tried again at each
  // paint.
  image_valid_ = true;
}

void Canvas::paintEvent(QPaintEvent* /*event*/) {
  if (!image_valid_ || image_.size() != size()) Render();
  QPainter painter(this);
  // While panning, the finished image is only shifted, and the strip it uncovers needs the ground
  // colour.
  if (!pan_offset_.isNull()) painter.fillRect(rect(), kGround);
  painter.drawImage(pan_offset_, image_);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintOverlay(painter);
}

void Canvas::PaintOverlay(QPainter& painter) {
  // The highlight is drawn without the pan offset, so it is left out until the pan ends.
  if (!picked_.empty() && pan_offset_.isNull()) {
    if (!picked_image_) {
      picked_image_.emplace(size(), QImage::Format_ARGB32_Premultiplied);
      picked_image_->fill(Qt::transparent);
      QPainter highlight(&*picked_image_);
      highlight.setRenderHint(QPainter::Antialiasing);
      try {
        Paint(highlight, MakeScene(Current(), view_, picked_), &kHighlight);
      } catch (const std::exception&) {
        // Nothing to highlight is better than no window.
      }
    }
    painter.drawImage(0, 0, *picked_image_);
  }
  if (press_ && expected_ == Question::Kind::kSelection &&
      (cursor_ - *press_).manhattanLength() >= kLeastDrag) {
    // Must be the same test as in Band, so that the rectangle shows the verb that the release will
    // send.
    const bool window = cursor_.x() >= press_->x();
    QPen pen(window ? QColor(120, 170, 255) : QColor(120, 255, 150));
    pen.setStyle(window ? Qt::SolidLine : Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(window ? QColor(60, 110, 255, 50) : QColor(60, 255, 110, 50));
    painter.drawRect(QRectF(*press_, cursor_).normalized());
  }
  if (snapped_) {
    const QPointF at = view_.ToScreen(*snapped_);
    painter.setPen(QPen(kSnapColor, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(at - QPointF(kAperture, kAperture), at + QPointF(kAperture, kAperture)));
  }
}

void Canvas::resizeEvent(QResizeEvent* /*event*/) {
  if (view_.Size() == size() && drawn_ != nullptr) return;
  view_.SetSize(size());
  // Until the first Render, each new size fits the drawing afresh; later ones keep the view.
  if (drawn_ == nullptr) FitExtents();
  image_valid_ = false;
  picked_image_.reset();
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) press_ = event->position();
  if (event->button() == Qt::MiddleButton) pan_start_ = event->position();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  cursor_ = event->position();
  if (pan_start_) pan_offset_ = cursor_ - *pan_start_;
  UpdateSnap(cursor_);
  // view_ does not move before the release, so the offset is taken off: after a pan by 30 pixels,
  // position 130 shows what view_ has at 100.
  if (on_cursor) on_cursor(view_.ToDrawing(cursor_ - pan_offset_), snapped_);
  update();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (event->button() == Qt::MiddleButton && pan_start_) {
    view_.Pan(at - *pan_start_);
    pan_start_.reset();
    // The pan is now part of view_; an offset left in place would shift the picture twice.
    pan_offset_ = {};
    image_valid_ = false;
    picked_image_.reset();
    update();
    return;
  }
  if (event->button() == Qt::RightButton) {
    // An empty line, as if Enter had been pressed alone, whatever the kind of question.
    if (expected_ && on_answer) on_answer({""});
    return;
  }
  if (event->button() != Qt::LeftButton || !press_) return;
  const QPointF from = *std::exchange(press_, std::nullopt);
  // Lengths are horizontal plus vertical: 3 right and 1 down makes 4 and thus a band. For other
  // questions, a drag counts as a click where it ends.
  if ((at - from).manhattanLength() >= kLeastDrag && expected_ == Question::Kind::kSelection) {
    Band(from, at);
  } else {
    Click(at);
  }
  update();
}

void Canvas::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / kWheelNotch;
  if (notches == 0) return;
  // A delta of 240 is two notches and gives the factor 1.44; -120 gives 1 / 1.2.
  view_.ZoomAbout(event->position(), std::pow(kWheelStep, notches));
  image_valid_ = false;
  picked_image_.reset();
  update();
}

void Canvas::Click(const QPointF& at) {
  using Kind = Question::Kind;
  if (!on_answer || !expected_) return;
  if (*expected_ != Kind::kPoint && *expected_ != Kind::kEntity && *expected_ != Kind::kSelection) {
    return;
  }
  on_answer({Typed(view_.ToDrawing(at), view_.Scale()), PickDistance()});
}

void Canvas::Band(const QPointF& from, const QPointF& to) {
  if (!on_answer) return;
  const std::string verb = to.x() >= from.x() ? "window " : "crossing ";
  on_answer({verb + Typed(view_.ToDrawing(from), view_.Scale()) + " " +
             Typed(view_.ToDrawing(to), view_.Scale())});
}

void Canvas::UpdateSnap(const QPointF& at) {
  const bool snapping = expected_ == Question::Kind::kPoint && snap_modes_ != 0;
  // Cleared first, so no old marker stays when snapping is off or fails.
  snapped_.reset();
  if (!snapping) return;
  try {
    snapped_ = Snap(Current(), view_.ToDrawing(at), PickDistance(), snap_modes_);
  } catch (const std::exception&) {
    // The marker is a help; without it, the click still snaps where it can.
  }
}

}  // namespace geoplanix::workbench
