#pragma once

#include <string>
#include <vector>

#include "acad/tables.h"
#include "geometry/box.h"
#include "workbench/drawing/entity.h"

namespace geoplanix::workbench {

class Drawing;

class Block final : public acad::Block {
 public:
  Block(Drawing& drawing, std::string name) : drawing_(drawing), name_(std::move(name)) {}

  /// Adds an entity as it is, without checks. Its layer must be set.
  ObjectId Append(Entity entity);

  /// Calls `visit(id, entity)` for its entities, oldest first.
  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (const ObjectId id : items_) {
      if (const Entity* entity = Find(id)) visit(id, *entity);
    }
  }

  /// The plan extent of a definition's entities.
  const Box& Extent() const;

  /// The point that a reference puts at its insertion point.
  PointCoords base_point;

  const std::string& Name() const override { return name_; }
  std::vector<ObjectId> Items() const override;

  ObjectId AddPoint(const PointCoords& at, const acad::Appearance& look = {}) override;
  ObjectId AddLine(const PointCoords& from, const PointCoords& to,
                   const acad::Appearance& look = {}) override;
  ObjectId AddCircle(const PointCoords& centre, double radius,
                     const acad::Appearance& look = {}) override;
  ObjectId AddHatch(ObjectId circle, std::string_view gradient,
                    const acad::Appearance& look = {}) override;
  ObjectId AddText(std::string_view text, const PointCoords& at, double height, double rotation = 0,
                   const acad::Appearance& look = {}) override;
  ObjectId AddAttribute(const acad::AttributeDefinition& definition) override;
  ObjectId InsertBlock(const acad::Block& block, const PointCoords& at,
                       const acad::Appearance& look = {}) override;
  ObjectId Add3DPoly(std::span<const PointCoords> vertices, bool closed,
                     const acad::Appearance& look = {}) override;
  ObjectId AddLightWeightPolyline(std::span<const PointCoords> vertices, bool closed,
                                  double width = 0, const acad::Appearance& look = {}) override;
  ObjectId Add3DFace(const std::array<PointCoords, 4>& corners,
                     const acad::Appearance& look = {}) override;
  ObjectId Add3DMesh(int rows, int columns, std::span<const PointCoords> vertices,
                     const acad::Appearance& look = {}) override;
  // In solid.cpp.
  ObjectId AddRegion(ObjectId outline, const acad::Appearance& look = {}) override;
  ObjectId AddExtrudedSolidAlongPath(ObjectId region, ObjectId path,
                                     const acad::Appearance& look = {}) override;

 private:
  friend class Drawing;

  const Entity* Find(ObjectId id) const;
  Entity Make(EntityKind kind, std::span<const PointCoords> vertices,
              const acad::Appearance& look) const;
  ObjectId Append(Entity entity, Details details);
  Text MakeText(std::string_view text, double height, double rotation) const;

  /// Takes note of an entity that has been erased.
  void Forget();

  Drawing& drawing_;
  std::string name_;
  std::vector<ObjectId> items_;  ///< Up to half of them may be erased.
  std::size_t erased_ = 0;
  mutable Box extent_;
  mutable std::uint64_t extent_revision_ = 0;
};

}  // namespace geoplanix::workbench
