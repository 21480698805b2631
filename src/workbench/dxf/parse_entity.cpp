/*
 * Turns the records of one entity into its shape and notes whether the drawing could write the
 * same records again. Walk takes the common tags and hands the rest to a lambda for the kind of
 * entity, which answers false for what it has no field for and so clears complete. The main record
 * is walked first, because the vertices, attributes and end after it are checked against its
 * handle, owner and layer. Parse then settles the layer, folds in whether the texts were exact and
 * moves coordinates into world space. What has no shape here goes through Foreign.
 */
#include "workbench/dxf/parse_entity.h"

#include <cmath>
#include <numbers>

#include "text/error.h"
#include "text/numbers.h"
#include "text/strings.h"
#include "workbench/drawing/block.h"
#include "workbench/dxf/ocs.h"
#include "workbench/dxf/record_parser.h"

namespace geoplanix::workbench::dxf {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// Takes a tag of a text's own, if it is one.
bool TakeTextTag(const TagView& tag, const RecordParser& parser, const ParseContext& context,
                 Text& text, bool& exact) {
  switch (tag.code) {
    case 40: text.height = parser.Real(tag); return true;
    case 1: text.text = parser.Text(tag, exact); return true;
    case 50: text.rotation = parser.Real(tag) * kRadiansPerDegree; return true;
    case 7:
      if (context.drawing != nullptr) {
        text.style =
            &context.drawing->StyleTable().FindOrAdd(*context.drawing, parser.Name(tag, exact));
      }
      return true;
    default: return false;
  }
}

// Reads one group and serves for one call of Parse, which moves the result out and leaves
// followers_ and exact_ as they ended.
class GroupParser {
 public:
  GroupParser(std::span<const Record> group, const ParseContext& context)
      : group_(group), context_(context) {}

  ParsedEntity Parse() {
    // The group must hold a main record, and that record its 0 tag, for neither index is checked.
    const std::string_view type = Trim(group_[0][0].value);
    RecordParser main(group_[0], context_);
    if (type == "POINT")
      Point(main);
    else if (type == "LINE")
      Line(main);
    else if (type == "CIRCLE" || type == "ARC")
      Circle(main, type == "ARC");
    else if (type == "TEXT")
      TextEntity(main);
    else if (type == "ATTDEF")
      Definition(main);
    else if (type == "INSERT")
      Insert(main);
    else if (type == "LWPOLYLINE")
      Lightweight(main);
    else if (type == "POLYLINE")
      Polyline(main);
    else if (type == "3DFACE" || type == "SOLID")
      Corners(main, type == "SOLID");
    else if (type == "HATCH")
      HatchEntity(main);
    else {
      main.Walk(parsed_, [](const TagView&) { return true; });
      Foreign(type);
    }
    Entity& entity = parsed_.entity;
    if (context_.drawing != nullptr) {
      ParseContext::LastLayer& last = context_.last_layer;
      // The spelling is compared in the file's own bytes, so a run of entities on one layer skips
      // both the conversion and the table lookup.
      if (last.layer == nullptr || last.spelling != main.Layer()) {
        // Set back before the conversion, or an inexact earlier name would count against this
        // layer. The result stays in the cache because later entities skip the conversion.
        last.exact = true;
        const std::string name = MemoryText(main.Layer(), context_.format, last.exact);
        last.layer = &context_.drawing->LayerTable().FindOrAdd(*context_.drawing, name);
        last.spelling = main.Layer();
      }
      entity.layer = last.layer;
      parsed_.complete = parsed_.complete && last.exact;
    }
    // Folded in only here, after the records of the group have been walked, so one inexact text in
    // an attribute also marks the whole entity.
    parsed_.complete = parsed_.complete && exact_;
    const PointCoords& normal = main.Extrusion();
    if (!(normal == PointCoords{0, 0, 1}) && entity.kind != EntityKind::kOther)
      ToWorld(Ocs(normal), entity);
    return std::move(parsed_);
  }

 private:
  void Point(RecordParser& main) {
    PointCoords p;
    main.Walk(parsed_, [&](const TagView& tag) { return main.Coordinate(tag, 10, p); });
    Set(EntityKind::kPoint, {p});
  }

  void Line(RecordParser& main) {
    PointCoords from, to;
    main.Walk(parsed_, [&](const TagView& tag) {
      return main.Coordinate(tag, 10, from) || main.Coordinate(tag, 11, to);
    });
    Set(EntityKind::kLine, {from, to});
  }

  void Circle(RecordParser& main, bool is_arc) {
    PointCoords centre;
    double radius = 0, start = 0, end = 360;
    main.Walk(parsed_, [&](const TagView& tag) {
      if (tag.code == 40)
        radius = main.Real(tag);
      else if (is_arc && tag.code == 50)
        start = main.Real(tag);
      else if (is_arc && tag.code == 51)
        end = main.Real(tag);
      else
        return main.Coordinate(tag, 10, centre);
      return true;
    });
    Set(is_arc ? EntityKind::kArc : EntityKind::kCircle, {centre});
    double sweep = end - start;
    if (is_arc) {
      // Degrees do not come back bit for bit from radians.
      parsed_.complete = false;
      // Brings the sweep into one turn when the end lies below the start: 350 to 10 gives -340,
      // floor(-340 / 360) is -1, and the sweep becomes 20.
      sweep -= 360 * std::floor(sweep / 360);
    }
    parsed_.entity.details =
        std::make_unique<Details>(Arc{radius, start * kRadiansPerDegree,
                                      is_arc ? sweep * kRadiansPerDegree : 2 * std::numbers::pi});
  }

  // Shared by TEXT, ATTDEF and ATTRIB, which differ in the tags they take before they come here. A
  // rotation other than 0 clears complete, because it is held in radians.
  bool TextTag(const TagView& tag, RecordParser& parser, Text& text, PointCoords& at) {
    const bool taken = TakeTextTag(tag, parser, context_, text, exact_);
    if (tag.code == 50 && text.rotation != 0) parsed_.complete = false;
    return taken || parser.Coordinate(tag, 10, at);
  }

  void TextEntity(RecordParser& main) {
    Text text;
    PointCoords at;
    main.Walk(parsed_, [&](const TagView& tag) { return TextTag(tag, main, text, at); });
    Set(EntityKind::kText, {at});
    parsed_.entity.details = std::make_unique<Details>(std::move(text));
  }

  void Definition(RecordParser& main) {
    AttributeText definition;
    PointCoords at;
    main.Walk(parsed_, [&](const TagView& tag) {
      if (tag.code == 3)
        definition.prompt = main.Text(tag, exact_);
      else if (tag.code == 2)
        definition.tag = main.Text(tag, exact_);
      else if (tag.code == 70)
        definition.mode = static_cast<int>(main.Integer(tag));
      else
        return TextTag(tag, main, definition.value, at);
      return true;
    });
    Set(EntityKind::kAttributeDefinition, {at});
    parsed_.entity.details = std::make_unique<Details>(std::move(definition));
  }

  void Insert(RecordParser& main) {
    Reference reference;
    PointCoords at;
    std::string name;
    main.Walk(parsed_, [&](const TagView& tag) {
      if (tag.code == 2)
        name = main.Name(tag, exact_);
      else if (tag.code == 41)
        reference.scale.x = main.Real(tag);
      else if (tag.code == 42)
        reference.scale.y = main.Real(tag);
      else if (tag.code == 43)
        reference.scale.z = main.Real(tag);
      else if (tag.code == 50) {
        reference.rotation = main.Real(tag) * kRadiansPerDegree;
        parsed_.complete = parsed_.complete && reference.rotation == 0;
      } else if (tag.code != 66) {
        return main.Coordinate(tag, 10, at);
      }
      return true;
    });
    for (const Record& record : group_.subspan(1)) {
      if (Trim(record[0].value) != "ATTRIB") continue;
      RecordParser inner(record, context_);
      Attribute attribute;
      // Receives the handle, owner and common properties of the attribute's record for the check
      // in Follows; only the Attribute itself is kept.
      ParsedEntity own;
      inner.Walk(own, [&](const TagView& tag) {
        if (tag.code == 2)
          attribute.text.tag = inner.Text(tag, exact_);
        else if (tag.code == 70)
          attribute.text.mode = static_cast<int>(inner.Integer(tag));
        else
          return TextTag(tag, inner, attribute.text.value, attribute.position);
        return true;
      });
      Follows(own, inner);
      reference.attributes.push_back(std::move(attribute));
    }
    Sequence();
    if (context_.drawing != nullptr) {
      Drawing& drawing = *context_.drawing;
      // Adds the block when the table has none of this name, so a reference may come before its
      // block is read.
      reference.block = &drawing.BlockTable().FindOrAdd(drawing, name);
    }
    Set(EntityKind::kBlockReference, {at});
    parsed_.entity.details = std::make_unique<Details>(std::move(reference));
  }

  void Lightweight(RecordParser& main) {
    PointList vertices;
    Curve curve;
    int flags = 0;
    double elevation = 0;
    main.Walk(parsed_, [&](const TagView& tag) {
      switch (tag.code) {
        // Each 10 opens a vertex; a 20 or 42 belongs to the vertex opened last, and is refused
        // when there is none yet.
        case 10: vertices.push_back({main.Real(tag), 0, 0}); break;
        case 20:
          if (vertices.empty()) return false;
          vertices.back().y = main.Real(tag);
          break;
        case 42:
          if (vertices.empty()) return false;
          // Vertices without a bulge get 0: when only the third of four has one, this gives 0, 0,
          // b, and the resize after the walk adds the fourth 0.
          curve.bulges.resize(vertices.size());
          curve.bulges.back() = main.Real(tag);
          break;
        case 43: curve.width = main.Real(tag); break;
        case 38: elevation = main.Real(tag); break;
        case 70: flags = static_cast<int>(main.Integer(tag)); break;
        case 90: break;
        default: return false;
      }
      return true;
    });
    if ((flags & ~1) != 0) parsed_.complete = false;
    // Done after the walk, so that 38 counts wherever it stands among the vertices.
    for (PointCoords& vertex : vertices) vertex.z = elevation;
    if (vertices.empty()) return Foreign("LWPOLYLINE");
    Set(EntityKind::kLightweightPolyline, std::move(vertices));
    parsed_.entity.closed = (flags & 1) != 0;
    if (!curve.bulges.empty() || curve.width != 0) {
      curve.bulges.resize(parsed_.entity.vertices.size());
      parsed_.entity.details = std::make_unique<Details>(std::move(curve));
    }
  }

  void Polyline(RecordParser& main);

  /// A hatch that fills one circle has a shape here; any other is only kept.
  void HatchEntity(RecordParser& main) {
    PointCoords elevation;
    PointCoords centre;
    double radius = 0;
    int points = 0;
    int loops = 0;
    int edges = 0;
    int edge_type = 0;
    std::string gradient;
    main.Walk(parsed_, [&](const TagView& tag) {
      switch (tag.code) {
        case 10: (points++ == 0 ? elevation.x : centre.x) = main.Real(tag); break;
        case 20: (points == 1 ? elevation.y : centre.y) = main.Real(tag); break;
        case 30: elevation.z = main.Real(tag); break;
        case 40: radius = main.Real(tag); break;
        case 91: loops = static_cast<int>(main.Integer(tag)); break;
        case 93: edges = static_cast<int>(main.Integer(tag)); break;
        case 72: edge_type = static_cast<int>(main.Integer(tag)); break;
        case 470: gradient = main.Text(tag, exact_); break;
        default: break;
      }
      return true;
    });
    // The walk above takes every tag, even those it drops, so it cannot tell what was lost; a
    // hatch is therefore marked incomplete whatever it holds.
    parsed_.complete = false;
    if (loops != 1 || edges != 1 || edge_type != 2 || !(radius > 0)) return Foreign("HATCH");
    Set(EntityKind::kHatch, {{centre.x, centre.y, elevation.z}});
    parsed_.entity.details = std::make_unique<Details>(Hatch{radius, gradient});
  }
  void ToWorld(const Ocs& ocs, Entity& entity) const;
  void Corners(RecordParser& main, bool is_solid) {
    std::array<PointCoords, 4> corners;
    main.Walk(parsed_, [&](const TagView& tag) {
      if (tag.code == 70) return main.Integer(tag) == 0;
      for (int i = 0; i < 4; ++i) {
        if (main.Coordinate(tag, 10 + i, corners[i])) return true;
      }
      return false;
    });
    Set(is_solid ? EntityKind::kSolid : EntityKind::kFace, {corners.begin(), corners.end()});
    if (is_solid) {
      // The corners of a solid go round as 1, 2, 4, 3.
      parsed_.entity.details = std::make_unique<Details>(Faces{{{0, 1, 3, 2}}});
    }
  }

  /// An entity that is kept as the file has it, without a shape.
  void Foreign(std::string_view type) {
    parsed_.entity.kind = EntityKind::kOther;
    // Vertices may be there already, because a caller can come here after Set, as a mesh of the
    // wrong size does.
    parsed_.entity.vertices.clear();
    parsed_.entity.details = std::make_unique<Details>(workbench::Foreign{std::string(type)});
    parsed_.complete = false;
  }

  /// A record that follows the main one must say what the writer would say of it.
  void Follows(const ParsedEntity& own, const RecordParser& record) {
    // Counted before the comparison: with a main handle of 0x40 the first follower must have 0x41
    // and the third 0x43. When the main record has no handle, the test passes for any follower.
    ++followers_;
    const bool consecutive = parsed_.handle == 0 || own.handle == parsed_.handle + followers_;
    const bool owned = own.owner == parsed_.owner || own.owner == parsed_.handle;
    const Entity& mine = own.entity;
    // These properties are not carried over to the main entity, so a follower that differs in one
    // of them can only be preserved by keeping the records.
    if (!own.complete || !consecutive || !owned || record.Layer() != MainLayer() ||
        mine.color != acad::kByLayer || mine.lineweight != acad::kLineweightByLayer ||
        mine.hidden) {
      parsed_.complete = false;
    }
  }

  // Must run after the other followers, since the handle of the end is checked against their
  // count.
  void Sequence() {
    const Record& last = group_.back();
    if (group_.size() < 2 || Trim(last[0].value) != "SEQEND") return;
    RecordParser end(last, context_);
    ParsedEntity own;
    end.Walk(own, [](const TagView&) { return false; });
    Follows(own, end);
  }

  std::string_view MainLayer() const {
    for (const TagView& tag : group_[0]) {
      if (tag.code == 8) return Trim(tag.value);
    }
    return "0";
  }

  void Set(EntityKind kind, PointList vertices) {
    parsed_.entity.kind = kind;
    parsed_.entity.vertices = std::move(vertices);
  }

  friend class PolylineParser;

  std::span<const Record> group_;
  const ParseContext& context_;
  ParsedEntity parsed_;
  std::uint64_t followers_ = 0;
  bool exact_ = true;
};

// Flags of a polyline (70) and of its vertices.
constexpr int kClosed = 1;
constexpr int kSplineFit = 4;
constexpr int kIs3d = 8;
constexpr int kIsMesh = 16;
constexpr int kIsPolyface = 64;
constexpr int kKnownFlags = kClosed | kSplineFit | kIs3d | kIsMesh | kIsPolyface;
// The bits of a vertex are a set of their own: 8 and 16 here are also kIs3d and kIsMesh in the
// flags of the polyline, so each must be tested against the right value.
constexpr int kSplineVertex = 8;
constexpr int kFrameVertex = 16;
constexpr int kFaceRecord = 128;

void GroupParser::Polyline(RecordParser& main) {
  int flags = 0;
  int rows = 0;
  int columns = 0;
  double elevation = 0;
  Curve curve;
  main.Walk(parsed_, [&](const TagView& tag) {
    switch (tag.code) {
      case 70: flags = static_cast<int>(main.Integer(tag)); break;
      case 71: rows = static_cast<int>(main.Integer(tag)); break;
      case 72: columns = static_cast<int>(main.Integer(tag)); break;
      case 30: elevation = main.Real(tag); break;
      case 10:
      // The point of the main record gives only an elevation, in 30; an x or y other than 0 would
      // be lost, so it is refused.
      case 20: return main.Real(tag) == 0;
      case 66: break;
      case 75: return (flags & kSplineFit) != 0;
      case 40:
      case 41:
        curve.width = main.Real(tag);
        return false;  // One width for the whole line is all that is known of it.
      default: return false;
    }
    return true;
  });
  if ((flags & ~kKnownFlags) != 0) parsed_.complete = false;
  PointList vertices;
  // A drawing holds millions of these: no room to spare.
  vertices.reserve(group_.size() - std::min<std::size_t>(group_.size(), 2));
  Faces faces;
  for (const Record& record : group_.subspan(1)) {
    if (Trim(record[0].value) != "VERTEX") continue;
    RecordParser inner(record, context_);
    ParsedEntity own;
    PointCoords at;
    int vertex_flags = 0;
    double bulge = 0;
    std::array<long long, 4> corners{};
    inner.Walk(own, [&](const TagView& tag) {
      if (tag.code == 70)
        vertex_flags = static_cast<int>(inner.Integer(tag));
      else if (tag.code == 42)
        bulge = inner.Real(tag);
      else if (tag.code >= 71 && tag.code <= 74)
        corners[tag.code - 71] = inner.Integer(tag);
      else
        return inner.Coordinate(tag, 10, at);
      return true;
    });
    Follows(own, inner);
    // In a polyface a vertex without 64 is a face, whose 71 to 74 count corners from 1 among the
    // vertices read so far; the order of the records therefore matters.
    if ((flags & kIsPolyface) != 0 && (vertex_flags & 64) == 0) {
      const long long count = static_cast<long long>(vertices.size());
      // A fourth corner of 0 marks a triangle, held with its third corner twice: 1, 2, 3, 0
      // becomes 0, 1, 2, 2.
      if (corners[3] == 0) corners[3] = corners[2];
      std::array<std::uint32_t, 4> face{};
      for (int i = 0; i < 4; ++i) {
        // A number that names no vertex read so far is replaced by the first, so that no index
        // runs out of the list. This holds even before any vertex is read, as a list that stays
        // empty ends in Foreign.
        if (corners[i] <= 0 || corners[i] > count) {
          parsed_.complete = false;
          corners[i] = 1;
        }
        face[i] = static_cast<std::uint32_t>(corners[i] - 1);
      }
      faces.corners.push_back(face);
    } else if ((flags & kSplineFit) != 0 && (vertex_flags & kSplineVertex) != 0) {
      curve.fitted.push_back(at);
    } else {
      // Only a plain 2D line has bulges and one elevation for all. Each vertex pushes its bulge,
      // zero or not, so the two lists stay equal in length.
      if ((flags & (kIs3d | kIsMesh | kIsPolyface)) == 0) {
        if (at.z != 0) parsed_.complete = false;
        at.z = elevation;
        curve.bulges.push_back(bulge);
      }
      if ((flags & kSplineFit) != 0 && (vertex_flags & kFrameVertex) == 0) {
        parsed_.complete = false;
      }
      vertices.push_back(at);
    }
  }
  Sequence();
  Entity& entity = parsed_.entity;
  if (vertices.empty()) return Foreign("POLYLINE");
  Set(EntityKind::kPolyline2d, std::move(vertices));
  entity.closed = (flags & kClosed) != 0;
  if ((flags & kIsPolyface) != 0) {
    entity.kind = EntityKind::kPolyfaceMesh;
    entity.closed = false;
    entity.details = std::make_unique<Details>(std::move(faces));
  } else if ((flags & kIsMesh) != 0) {
    entity.kind = EntityKind::kPolygonMesh;
    entity.closed = false;
    // The points must fill the grid: 3 rows of 4 columns need 12. Codes 71 and 72 hold 16 bits, so
    // the product fits an int. A closed mesh has no field for that and is only kept.
    if (rows * columns != static_cast<long long>(entity.vertices.size()) || (flags & kClosed)) {
      return Foreign("POLYLINE");
    }
    entity.details = std::make_unique<Details>(Grid{rows, columns});
  } else if ((flags & kIs3d) != 0) {
    entity.kind = EntityKind::kPolyline3d;
    entity.spline = (flags & kSplineFit) != 0;
    if (entity.spline) entity.details = std::make_unique<Details>(std::move(curve));
  } else {
    if ((flags & kSplineFit) != 0) parsed_.complete = false;
    if (std::ranges::any_of(curve.bulges, [](double b) { return b != 0; })) {
      curve.width = 0;
      entity.details = std::make_unique<Details>(std::move(curve));
    }
  }
}

void GroupParser::ToWorld(const Ocs& ocs, Entity& entity) const {
  for (PointCoords& p : entity.vertices) p = ocs.ToWorld(p);
  // Mirroring reverses the sense of turning, so sweeps and bulges change sign with it.
  const double turn = ocs.IsMirrored() ? -1 : 1;
  // get_if takes a null pointer and returns null, so an entity without details, such as a point,
  // falls through all the branches.
  if (auto* arc = std::get_if<Arc>(entity.details.get())) {
    arc->start = ocs.WorldAngle(arc->start);
    arc->sweep *= turn;
  } else if (auto* text = std::get_if<Text>(entity.details.get())) {
    text->rotation = ocs.WorldAngle(text->rotation);
  } else if (auto* definition = std::get_if<AttributeText>(entity.details.get())) {
    definition->value.rotation = ocs.WorldAngle(definition->value.rotation);
  } else if (auto* curve = std::get_if<Curve>(entity.details.get())) {
    for (double& bulge : curve->bulges) bulge *= turn;
  } else if (auto* reference = std::get_if<Reference>(entity.details.get())) {
    // Seen from below, a block is mirrored about its y axis, and turns the other way.
    if (ocs.IsMirrored()) {
      // Mirroring x after a turn by a equals a turn by -a after mirroring x: 30 degrees with
      // scales 2, 1, 1 becomes -30 degrees with -2, 1, -1.
      reference->scale.x = -reference->scale.x;
      reference->scale.z = -reference->scale.z;
      reference->rotation = -reference->rotation;
    } else {
      reference->rotation = ocs.WorldAngle(reference->rotation);
    }
    for (Attribute& attribute : reference->attributes) {
      attribute.position = ocs.ToWorld(attribute.position);
    }
  }
}

}  // namespace

// The context is const, but its last_layer is written when a drawing is set, so one context must
// not serve two threads at once, nor two drawings in turn.
ParsedEntity ParseEntity(std::span<const Record> group, const ParseContext& context) {
  return GroupParser(group, context).Parse();
}

// The views in the result point into the strings of `tags`, which must outlive the records. Their
// line is 0, since these tags carry no place in a file.
std::vector<Record> Records(const Tags& tags) {
  std::vector<Record> records;
  for (const Tag& tag : tags) {
    // The first tag opens a record whatever its code, so that back has one to refer to.
    if (tag.code == 0 || records.empty()) records.emplace_back();
    records.back().push_back({tag.code, tag.value, 0});
  }
  return records;
}

}  // namespace geoplanix::workbench::dxf
