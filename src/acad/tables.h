// The named things of a drawing. Their names match without regard to letter case.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acad/entities.h"

namespace geoplanix::acad {

/// What is on a layer that is off or frozen is not on view. What is on a locked layer cannot be
/// changed or erased.
class Layer {
 public:
  virtual const std::string& Name() const = 0;
  virtual int Color() const = 0;
  virtual bool IsOn() const = 0;
  virtual bool IsFrozen() const = 0;
  virtual bool IsLocked() const = 0;

  bool IsOnView() const { return IsOn() && !IsFrozen(); }

  virtual void SetColor(int color) = 0;
  virtual void SetLineweight(int lineweight) = 0;
  virtual void SetOn(bool on) = 0;
  /// Throws on an attempt to freeze the current layer.
  virtual void SetFrozen(bool frozen) = 0;
  virtual void SetLocked(bool locked) = 0;

 protected:
  ~Layer() = default;
};

class TextStyle {
 public:
  virtual void SetFontFile(std::string_view path) = 0;

 protected:
  ~TextStyle() = default;
};

/// A text that each reference of a block carries for itself.
struct AttributeDefinition {
  static constexpr int kVerify = 4;

  std::string tag;
  std::string prompt;
  std::string value;  ///< What a new reference gets.
  PointCoords position;
  double height = 0;
  int mode = 0;
};

/// Model space, or the definition of a block. Adding throws for a number that is not finite, and
/// for a height or a radius that is not positive.
class Block {
 public:
  virtual const std::string& Name() const = 0;

  /// Its entities, oldest first.
  virtual std::vector<ObjectId> Items() const = 0;

  virtual ObjectId AddPoint(const PointCoords& at, const Appearance& look = {}) = 0;
  virtual ObjectId AddLine(const PointCoords& from, const PointCoords& to,
                           const Appearance& look = {}) = 0;
  virtual ObjectId AddCircle(const PointCoords& centre, double radius,
                             const Appearance& look = {}) = 0;

  /// Fills `circle` with a predefined gradient, such as "CYLINDER".
  virtual ObjectId AddHatch(ObjectId circle, std::string_view gradient,
                            const Appearance& look = {}) = 0;

  /// In the current text style, from `at` on its baseline, turned by `rotation` in radians.
  virtual ObjectId AddText(std::string_view text, const PointCoords& at, double height,
                           double rotation = 0, const Appearance& look = {}) = 0;

  virtual ObjectId AddAttribute(const AttributeDefinition& definition) = 0;

  /// A reference at scale 1 and rotation 0, with the block's attributes as they are defined now.
  virtual ObjectId InsertBlock(const Block& block, const PointCoords& at,
                               const Appearance& look = {}) = 0;

  virtual ObjectId Add3DPoly(std::span<const PointCoords> vertices, bool closed,
                             const Appearance& look = {}) = 0;

  /// At elevation 0, whatever the z of the vertices.
  virtual ObjectId AddLightWeightPolyline(std::span<const PointCoords> vertices, bool closed,
                                          double width = 0, const Appearance& look = {}) = 0;

  virtual ObjectId Add3DFace(const std::array<PointCoords, 4>& corners,
                             const Appearance& look = {}) = 0;

  /// `vertices` come row by row.
  virtual ObjectId Add3DMesh(int rows, int columns, std::span<const PointCoords> vertices,
                             const Appearance& look = {}) = 0;

  /// The area inside a closed polyline that lies level and is convex in plan.
  virtual ObjectId AddRegion(ObjectId outline, const Appearance& look = {}) = 0;

  /// The solid that a region sweeps along a vertical line, from the region's own elevation.
  virtual ObjectId AddExtrudedSolidAlongPath(ObjectId region, ObjectId path,
                                             const Appearance& look = {}) = 0;

 protected:
  ~Block() = default;
};

}  // namespace geoplanix::acad
