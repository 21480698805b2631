// An entity as the drawing stores it. All coordinates are world coordinates, or those of the
// entity's block; all angles are radians, counter-clockwise from the x axis.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "acad/entities.h"

namespace geoplanix::workbench {

using acad::EntityKind;
using acad::ObjectId;

class Block;
class Layer;
class TextStyle;

/// Of a circle or an arc about the entity's one vertex.
struct Arc {
  double radius = 0;
  double start = 0;
  double sweep = 0;
};

/// Of a hatch that fills a circle about the entity's one vertex.
struct Hatch {
  double radius = 0;
  std::string gradient;
  ObjectId boundary = ObjectId::kNone;
};

/// Of a text that starts, on its baseline, at the entity's one vertex.
struct Text {
  std::string text;
  double height = 0;
  double rotation = 0;
  const TextStyle* style = nullptr;
};

/// Of an attribute definition.
struct AttributeText {
  Text value;
  std::string tag;
  std::string prompt;
  int mode = 0;
};

/// What a reference has made of an attribute definition, where it really stands.
struct Attribute {
  PointCoords position;
  AttributeText text;
};

/// Of a block reference inserted at the entity's one vertex.
struct Reference {
  const Block* block = nullptr;
  PointCoords scale{1, 1, 1};
  double rotation = 0;
  std::vector<Attribute> attributes;
};

/// Of a polyline that is more than straight hairlines between its vertices.
struct Curve {
  /// For the segment from each vertex: the tangent of a quarter of its arc's angle. May be empty.
  std::vector<double> bulges;
  double width = 0;
  /// The fitted vertices that came with an opened spline.
  PointList fitted;
};

/// Of a polygon mesh, whose vertices come row by row.
struct Grid {
  int rows = 0;
  int columns = 0;
};

/// Of a polyface mesh or a solid: positions among its vertices. A triangle repeats its third.
struct Faces {
  std::vector<std::array<std::uint32_t, 4>> corners;
};

/// Of an entity of kind `kOther`, which is kept but has no shape here.
struct Foreign {
  std::string type;
};

using Details =
    std::variant<Arc, Hatch, Text, AttributeText, Reference, Curve, Grid, Faces, Foreign>;

struct Entity {
  /// Its details of that type; null when it has none.
  template <class Some>
  const Some* As() const {
    return std::get_if<Some>(details.get());
  }

  EntityKind kind = EntityKind::kOther;
  bool closed : 1 = false;
  bool spline : 1 = false;  ///< The vertices are the frame of a B-spline.
  bool hidden : 1 = false;
  bool edited : 1 = false;  ///< Changed since it was added.
  std::int16_t color = acad::kByLayer;
  std::int16_t lineweight = acad::kLineweightByLayer;
  const Layer* layer = nullptr;
  Block* owner = nullptr;  ///< Null once it is erased.
  PointList vertices;
  std::unique_ptr<Details> details;  ///< Null for most, which keeps them small.
};

}  // namespace geoplanix::workbench
