#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "geometry/coords.h"

namespace geoplanix::acad {

class Layer;

/// Names an entity of one drawing. A later entity has a greater id, and no id is used twice.
enum class ObjectId : std::uint32_t { kNone = 0 };

enum class EntityKind : std::uint8_t {
  kPoint,
  kLine,
  kCircle,
  kArc,
  kHatch,
  kText,
  kAttributeDefinition,
  kBlockReference,
  kLightweightPolyline,
  kPolyline2d,
  kPolyline3d,
  kPolygonMesh,
  kPolyfaceMesh,
  kFace,
  kSolid,
  kOther,
};

inline constexpr int kByBlock = 0;
inline constexpr int kByLayer = 256;

// A lineweight is given in hundredths of a millimetre, or is one of these.
inline constexpr int kLineweightByLayer = -1;
inline constexpr int kLineweightByBlock = -2;
inline constexpr int kLineweightDefault = -3;

/// How a new entity looks.
struct Appearance {
  const Layer* layer = nullptr;  ///< None means the current layer.
  int color = kByLayer;
  int lineweight = kLineweightByLayer;
};

/// Reads and changes the entities of a drawing. Reading allocates nothing. Every member but
/// `Exists` throws for an entity that is gone, and every change throws on a locked layer.
class Entities {
 public:
  virtual bool Exists(ObjectId entity) const = 0;
  virtual EntityKind Kind(ObjectId entity) const = 0;

  /// The vertices of a polyline, line, face or mesh; the one place of a point, text or block
  /// reference. Flat polylines have their elevation as z, and a closed one does not repeat its
  /// first vertex. Valid until this entity is changed or erased.
  virtual std::span<const PointCoords> Coordinates(ObjectId entity) const = 0;

  virtual bool IsClosed(ObjectId entity) const = 0;

  /// The length of a polyline in space, with its arcs and its closing segment.
  virtual double Length(ObjectId entity) const = 0;

  /// The name of a reference's block; empty for other kinds.
  virtual const std::string& BlockName(ObjectId entity) const = 0;

  virtual const Layer& LayerOf(ObjectId entity) const = 0;
  virtual int Color(ObjectId entity) const = 0;
  virtual bool IsVisible(ObjectId entity) const = 0;

  virtual void SetLayer(ObjectId entity, const Layer& layer) = 0;
  virtual void SetColor(ObjectId entity, int color) = 0;
  virtual void SetLineweight(ObjectId entity, int lineweight) = 0;
  virtual void SetVisible(ObjectId entity, bool visible) = 0;

  /// Puts every vertex of a polyline at one elevation.
  virtual void SetElevation(ObjectId entity, double elevation) = 0;

  /// Smooths a 3D polyline into a quadratic B-spline. Its `Coordinates` stay, as the frame, and
  /// the curve is held beside them: `kFittedPerSpan` vertices for each span of the frame.
  virtual void FitQuadraticSpline(ObjectId entity) = 0;
  static constexpr int kFittedPerSpan = 8;

  /// Erases all of the entities or, when one of them cannot be erased, none.
  virtual void Erase(std::span<const ObjectId> entities) = 0;
  void Delete(ObjectId entity) { Erase({&entity, 1}); }

  /// Shows the entity now, without waiting for the command to end.
  virtual void Update(ObjectId entity) = 0;

  /// Cuts a solid whose walls are vertical by the plane through three points that do not lie on
  /// one vertical plane, and keeps the side to which (b − a) × (c − a) points, or the other.
  virtual void SliceSolid(ObjectId solid, const PointCoords& a, const PointCoords& b,
                          const PointCoords& c, bool keep_normal_side) = 0;

  /// Unites solids into the first, which keeps its look, and erases them. Walls that two of them
  /// share are gone from the result.
  virtual void UniteSolids(ObjectId solid, std::span<const ObjectId> others) = 0;

 protected:
  ~Entities() = default;
};

}  // namespace geoplanix::acad
