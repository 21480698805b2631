/*
 * Builds the entities of one block, model space included, and hands them to the drawing, which
 * stores them and gives out the ids; the block itself keeps only a list of ids. The `Add` members
 * here let `Make` check the coordinates and fill in the common fields, attach what is special to
 * the kind as details, and end in `Append`. Erasing is the drawing's work and is reported back
 * through `Forget`, so the list may hold dead ids, which `ForEach` passes over.
 */
#include "workbench/drawing/block.h"

#include <cmath>
#include <numbers>

#include "text/error.h"
#include "workbench/drawing/drawing.h"
#include "workbench/drawing/shapes.h"

namespace geoplanix::workbench {
namespace {

using acad::Appearance;

/// A file counts the rows and the columns of a mesh in 16 bits.
constexpr int kLongestMeshSide = 32767;

// The test is negated as a whole so that NaN, which compares false with everything, is refused
// along with zero, negative and infinite values.
void RequirePositive(double value, const std::string& what) {
  if (!(value > 0 && std::isfinite(value))) throw Error(what + "必须是正数");
}

void RequireLine(std::span<const PointCoords> vertices) {
  if (vertices.size() < 2) throw Error("多段线至少需要两个顶点");
}

}  // namespace

ObjectId Block::Append(Entity entity) {
  // The owner must be set before `Store`, which reads it to tell whether a block definition has
  // changed. An entity without an owner also counts as erased.
  entity.owner = this;
  return items_.emplace_back(drawing_.Store(std::move(entity)));
}

const Box& Block::Extent() const {
  // The cached box holds until some definition changes. The drawing's counter starts at 1 and this
  // one at 0, so the first call computes it.
  if (extent_revision_ != drawing_.DefinitionsRevision()) {
    // Marked first, so that a block which holds itself comes to an end.
    extent_revision_ = drawing_.DefinitionsRevision();
    // A block that is reached again through its own references sees this empty box, not the
    // outdated one.
    extent_ = {};
    Box extent;
    ForEach([&](ObjectId, const Entity& entity) {
      if (entity.kind != EntityKind::kAttributeDefinition) extent.Add(ExtentOf(entity));
    });
    extent_ = extent;
  }
  return extent_;
}

// Gives a copy, so a caller can erase entities while walking it, although erasing may compact
// `items_`.
std::vector<ObjectId> Block::Items() const {
  std::vector<ObjectId> items;
  items.reserve(items_.size() - erased_);
  ForEach([&](ObjectId id, const Entity&) { items.push_back(id); });
  return items;
}

ObjectId Block::AddPoint(const PointCoords& at, const Appearance& look) {
  return Append(Make(EntityKind::kPoint, {&at, 1}, look));
}

ObjectId Block::AddLine(const PointCoords& from, const PointCoords& to, const Appearance& look) {
  return Append(Make(EntityKind::kLine, std::array{from, to}, look));
}

ObjectId Block::AddCircle(const PointCoords& centre, double radius, const Appearance& look) {
  RequirePositive(radius, "半径");
  return Append(Make(EntityKind::kCircle, {&centre, 1}, look),
                Arc{radius, 0, 2 * std::numbers::pi});
}

ObjectId Block::AddHatch(ObjectId circle, std::string_view gradient, const Appearance& look) {
  const Entity& boundary = drawing_.At(circle);
  if (boundary.kind != EntityKind::kCircle) throw Error("填充的边界必须是圆");
  // The hatch takes its own copy of the circle's vertices and radius, and keeps the circle's id
  // besides.
  return Append(Make(EntityKind::kHatch, boundary.vertices, look),
                Hatch{boundary.As<Arc>()->radius, std::string(gradient), circle});
}

ObjectId Block::AddText(std::string_view text, const PointCoords& at, double height,
                        double rotation, const Appearance& look) {
  return Append(Make(EntityKind::kText, {&at, 1}, look), MakeText(text, height, rotation));
}

ObjectId Block::AddAttribute(const acad::AttributeDefinition& definition) {
  return Append(Make(EntityKind::kAttributeDefinition, {&definition.position, 1}, {}),
                AttributeText{MakeText(definition.value, definition.height, 0), definition.tag,
                              definition.prompt, definition.mode});
}

ObjectId Block::InsertBlock(const acad::Block& block, const PointCoords& at,
                            const Appearance& look) {
  Reference reference{&static_cast<const Block&>(block)};
  reference.block->ForEach([&](ObjectId, const Entity& entity) {
    if (const auto* definition = entity.As<AttributeText>()) {
      // The reference gets its own copy of each attribute, moved to where the insertion puts it.
      // Definitions added to the block afterwards are not picked up here.
      reference.attributes.push_back({Placement(reference, at)(entity.vertices[0]), *definition});
    }
  });
  return Append(Make(EntityKind::kBlockReference, {&at, 1}, look), std::move(reference));
}

ObjectId Block::Add3DPoly(std::span<const PointCoords> vertices, bool closed,
                          const Appearance& look) {
  RequireLine(vertices);
  Entity polyline = Make(EntityKind::kPolyline3d, vertices, look);
  polyline.closed = closed;
  return Append(std::move(polyline));
}

ObjectId Block::AddLightWeightPolyline(std::span<const PointCoords> vertices, bool closed,
                                       double width, const Appearance& look) {
  RequireLine(vertices);
  Entity polyline = Make(EntityKind::kLightweightPolyline, vertices, look);
  polyline.closed = closed;
  for (PointCoords& vertex : polyline.vertices) vertex.z = 0;
  // Without a width there is nothing to keep in a `Curve`, so `details` stays null and readers
  // must allow for that.
  if (width == 0) return Append(std::move(polyline));
  return Append(std::move(polyline), Curve{.width = width});
}

ObjectId Block::Add3DFace(const std::array<PointCoords, 4>& corners, const Appearance& look) {
  return Append(Make(EntityKind::kFace, corners, look));
}

ObjectId Block::Add3DMesh(int rows, int columns, std::span<const PointCoords> vertices,
                          const Appearance& look) {
  // The sides are tested first, so a negative count never reaches the conversion to `size_t`. A
  // mesh of 3 rows and 4 columns needs exactly 12 vertices.
  if (std::min(rows, columns) < 2 || std::max(rows, columns) > kLongestMeshSide ||
      vertices.size() != static_cast<std::size_t>(rows) * columns) {
    throw Error("网格的行数和列数必须介于 2 和 " + std::to_string(kLongestMeshSide) + " 之间");
  }
  return Append(Make(EntityKind::kPolygonMesh, vertices, look), Grid{rows, columns});
}

const Entity* Block::Find(ObjectId id) const { return drawing_.Find(id); }

Entity Block::Make(EntityKind kind, std::span<const PointCoords> vertices,
                   const Appearance& look) const {
  // This runs before anything is stored, so a NaN or infinite coordinate leaves the drawing as it
  // was.
  for (const PointCoords& p : vertices) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      throw Error(ErrorNumber::kOverflow, "数值溢出：坐标不是有效的数值");
    }
  }
  const acad::Layer& layer = look.layer != nullptr ? *look.layer : drawing_.ActiveLayer();
  return {.kind = kind,
          .color = static_cast<std::int16_t>(look.color),
          .lineweight = static_cast<std::int16_t>(look.lineweight),
          .layer = &static_cast<const Layer&>(layer),
          .vertices = {vertices.begin(), vertices.end()}};
}

ObjectId Block::Append(Entity entity, Details details) {
  entity.details = std::make_unique<Details>(std::move(details));
  return Append(std::move(entity));
}

Text Block::MakeText(std::string_view text, double height, double rotation) const {
  RequirePositive(height, "文字高度");
  // The text keeps the style that is active now; choosing another active style later does not
  // change it.
  return {std::string(text), height, rotation, &drawing_.ActiveTextStyle()};
}

void Block::Forget() {
  // With 10 ids, five erasures are only counted, and the sixth sweeps the list, as 12 > 10. The
  // entity must be cleared before this call, or `Find` would still see it and its id would stay in
  // the list uncounted.
  if (++erased_ * 2 <= items_.size()) return;
  std::erase_if(items_, [this](ObjectId id) { return Find(id) == nullptr; });
  erased_ = 0;
}

}  // namespace geoplanix::workbench
