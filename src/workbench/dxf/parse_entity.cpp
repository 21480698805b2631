#include "workbench/dxf/parse_entity.h"

#include <cmath>
#include <numbers>

#include "text/error.h"
#include "text/numbers.h"
#include "text/strings.h"
#include "workbench/drawing/block.h"
#include "workbench/dxf/ocs.h"

namespace geoplanix::workbench::dxf {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// The common properties that every writer writes, and extended data.
bool IsCommon(int code) {
  return code == 0 || code == 5 || code == 8 || code == 62 || code == 67 || code == 100 ||
         code == 330 || code == 370 || code == 60;
}

/// Reads the tags of one record into the fields of one entity.
class RecordParser {
 public:
  RecordParser(const Record& record, const ParseContext& context)
      : record_(record), context_(context) {}

  double Real(const TagView& tag) const {
    const auto value = ParseReal(tag.value);
    if (!value) Fail(tag, "不是有效的数");
    return *value;
  }

  long long Integer(const TagView& tag) const {
    const auto value = ParseInteger(tag.value);
    if (!value) Fail(tag, "不是有效的整数");
    return *value;
  }

  std::string Text(const TagView& tag, bool& exact) const {
    return MemoryText(tag.value, context_.format, exact);
  }

  [[noreturn]] void Fail(const TagView& tag, std::string_view reason) const {
    const std::string what = "组码 " + std::to_string(tag.code) + " 的值“" +
                             std::string(tag.value.substr(0, 40)) + "”" + std::string(reason);
    if (context_.reader != nullptr) context_.reader->Fail(tag.line + 1, what);
    throw Error(ErrorNumber::kBadContent, what);
  }

  /// Calls `take(tag)` for each tag that is not common; what it refuses makes the entity
  /// incomplete.
  template <class Take>
  void Walk(ParsedEntity& parsed, const Take& take) {
    bool in_group = false;
    for (const TagView& tag : record_) {
      if (tag.code == 102) {
        in_group = !in_group && tag.value.starts_with('{');
        parsed.complete = false;
        continue;
      }
      if (in_group || tag.code >= 1000) {
        parsed.complete = false;
        continue;
      }
      if (IsCommon(tag.code)) {
        Common(tag, parsed);
      } else if (tag.code == 210 || tag.code == 220 || tag.code == 230) {
        (tag.code == 210   ? extrusion_.x
         : tag.code == 220 ? extrusion_.y
                           : extrusion_.z) = Real(tag);
      } else if (!take(tag)) {
        parsed.complete = false;
      }
    }
    if (!(extrusion_ == PointCoords{0, 0, 1})) parsed.complete = false;
  }

  const PointCoords& Extrusion() const { return extrusion_; }
  std::string_view Layer() const { return layer_; }

  /// Sets x, y or z of `p` from a tag of the codes `base`, `base + 10` and `base + 20`.
  bool Coordinate(const TagView& tag, int base, PointCoords& p) const {
    if (tag.code == base)
      p.x = Real(tag);
    else if (tag.code == base + 10)
      p.y = Real(tag);
    else if (tag.code == base + 20)
      p.z = Real(tag);
    else
      return false;
    return true;
  }

 private:
  void Common(const TagView& tag, ParsedEntity& parsed) {
    Entity& entity = parsed.entity;
    switch (tag.code) {
      case 5: parsed.handle = ParseHandle(tag.value).value_or(0); break;
      case 330:
        if (parsed.owner == 0) parsed.owner = ParseHandle(tag.value).value_or(0);
        break;
      case 8: layer_ = tag.value; break;
      case 62: entity.color = static_cast<std::int16_t>(Integer(tag)); break;
      case 370: entity.lineweight = static_cast<std::int16_t>(Integer(tag)); break;
      case 60: entity.hidden = Integer(tag) != 0; break;
      case 67: parsed.paper_space = Integer(tag) != 0; break;
      default: break;
    }
  }

  const Record& record_;
  const ParseContext& context_;
  PointCoords extrusion_{0, 0, 1};
  std::string_view layer_ = "0";
};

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
            &context.drawing->StyleTable().FindOrAdd(*context.drawing, parser.Text(tag, exact));
      }
      return true;
    default: return false;
  }
}

class GroupParser {
 public:
  GroupParser(std::span<const Record> group, const ParseContext& context)
      : group_(group), context_(context) {}

  ParsedEntity Parse() {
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
      if (last.layer == nullptr || last.spelling != main.Layer()) {
        last.exact = true;
        const std::string name = MemoryText(main.Layer(), context_.format, last.exact);
        last.layer = &context_.drawing->LayerTable().FindOrAdd(*context_.drawing, name);
        last.spelling = main.Layer();
      }
      entity.layer = last.layer;
      parsed_.complete = parsed_.complete && last.exact;
    }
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
      sweep -= 360 * std::floor(sweep / 360);
    }
    parsed_.entity.details =
        std::make_unique<Details>(Arc{radius, start * kRadiansPerDegree,
                                      is_arc ? sweep * kRadiansPerDegree : 2 * std::numbers::pi});
  }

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
        name = main.Text(tag, exact_);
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
        case 10: vertices.push_back({main.Real(tag), 0, 0}); break;
        case 20:
          if (vertices.empty()) return false;
          vertices.back().y = main.Real(tag);
          break;
        case 42:
          if (vertices.empty()) return false;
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
    parsed_.entity.vertices.clear();
    parsed_.entity.details = std::make_unique<Details>(workbench::Foreign{std::string(type)});
    parsed_.complete = false;
  }

  /// A record that follows the main one must say what the writer would say of it.
  void Follows(const ParsedEntity& own, const RecordParser& record) {
    ++followers_;
    const bool consecutive = parsed_.handle == 0 || own.handle == parsed_.handle + followers_;
    const bool owned = own.owner == parsed_.owner || own.owner == parsed_.handle;
    const Entity& mine = own.entity;
    if (!own.complete || !consecutive || !owned || record.Layer() != MainLayer() ||
        mine.color != acad::kByLayer || mine.lineweight != acad::kLineweightByLayer ||
        mine.hidden) {
      parsed_.complete = false;
    }
  }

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
      if (tag.code == 8) return tag.value;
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
    if ((flags & kIsPolyface) != 0 && (vertex_flags & 64) == 0) {
      const long long count = static_cast<long long>(vertices.size());
      if (corners[3] == 0) corners[3] = corners[2];
      std::array<std::uint32_t, 4> face{};
      for (int i = 0; i < 4; ++i) {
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
  const double turn = ocs.IsMirrored() ? -1 : 1;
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

bool SameShape(const Entity& a, const Entity& b) {
  return a.kind == b.kind && a.vertices == b.vertices && a.closed == b.closed &&
         a.spline == b.spline;
}

}  // namespace

ParsedEntity ParseEntity(std::span<const Record> group, const ParseContext& context) {
  return GroupParser(group, context).Parse();
}

std::vector<Record> Records(const Tags& tags) {
  std::vector<Record> records;
  for (const Tag& tag : tags) {
    if (tag.code == 0 || records.empty()) records.emplace_back();
    records.back().push_back({tag.code, tag.value, 0});
  }
  return records;
}

const Tags* FindRaw(const Source& source, ObjectId id) {
  const auto found = source.raw.find(static_cast<std::uint32_t>(id));
  return found != source.raw.end() ? &found->second : nullptr;
}

namespace {

bool SamePlan(const Entity& a, const Entity& b) {
  return a.kind == b.kind && a.closed == b.closed && a.spline == b.spline &&
         std::ranges::equal(a.vertices, b.vertices, EqualInPlan);
}

/// Puts `value` as the first tag of `code` in the main record, or after the tag `after`.
bool SetInMain(Tags& tags, int code, const std::string& value, int after) {
  const auto main_end =
      std::find_if(tags.begin() + 1, tags.end(), [](const Tag& tag) { return tag.code == 0; });
  const auto found =
      std::find_if(tags.begin(), main_end, [&](const Tag& t) { return t.code == code; });
  if (found != main_end) {
    found->value = value;
    return true;
  }
  const auto anchor =
      std::find_if(tags.begin(), main_end, [&](const Tag& t) { return t.code == after; });
  if (anchor == main_end) return false;
  tags.insert(anchor + 1, Tag{code, value});
  return true;
}

/// The records with the elevations that a polyline has now, when nothing else of its shape has
/// changed; none otherwise.
std::optional<Tags> PatchElevations(const Tags& raw, const Entity& read, const Entity& now) {
  if (!SamePlan(read, now) || now.vertices.empty()) return std::nullopt;
  if (std::ranges::any_of(raw, [](const Tag& tag) { return tag.code == 210; })) return std::nullopt;
  Tags patched = raw;
  const std::string level = ExactText(now.vertices[0].z);
  const bool level_for_all = std::ranges::all_of(
      now.vertices, [&](const PointCoords& p) { return p.z == now.vertices[0].z; });
  switch (now.kind) {
    case EntityKind::kLightweightPolyline:
      if (!level_for_all || !SetInMain(patched, 38, level, 90)) return std::nullopt;
      return patched;
    case EntityKind::kPolyline2d:
      if (!level_for_all || !SetInMain(patched, 30, level, 20)) return std::nullopt;
      return patched;
    case EntityKind::kPolyline3d: {
      if (now.spline) return std::nullopt;
      std::size_t vertex = 0;
      bool in_vertex = false;
      for (Tag& tag : patched) {
        if (tag.code == 0) in_vertex = tag.value == "VERTEX";
        if (!in_vertex || tag.code != 30) continue;
        if (vertex == now.vertices.size()) return std::nullopt;
        tag.value = ExactText(now.vertices[vertex++].z);
      }
      if (vertex != now.vertices.size()) return std::nullopt;
      return patched;
    }
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<Tags> PatchProperties(const Tags& raw, const Entity& entity, const Source& source) {
  const std::vector<Record> records = Records(raw);
  const ParsedEntity read = ParseEntity(records, {nullptr, source.format, nullptr});
  std::optional<Tags> reshaped;
  if (!SameShape(read.entity, entity)) {
    reshaped = PatchElevations(raw, read.entity, entity);
    if (!reshaped) return std::nullopt;
  }
  const Tags& kept = reshaped ? *reshaped : raw;
  const std::string layer = FileText(entity.layer->Name(), source.format);
  std::string_view old_layer;
  Tags patched;
  bool main = true;
  for (const Tag& tag : kept) {
    if (tag.code == 0 && !patched.empty()) main = false;
    if (main && (tag.code == 62 || tag.code == 370 || tag.code == 60)) continue;
    if (tag.code != 8) {
      patched.push_back(tag);
      continue;
    }
    // What follows on the layer of the entity follows it to its new one.
    if (main) old_layer = tag.value;
    patched.push_back(main || tag.value == old_layer ? Tag{8, layer} : tag);
    if (!main) continue;
    if (entity.color != acad::kByLayer) patched.push_back({62, std::to_string(entity.color)});
    if (entity.lineweight != acad::kLineweightByLayer && !source.format.IsR12())
      patched.push_back({370, std::to_string(entity.lineweight)});
    if (entity.hidden) patched.push_back({60, "1"});
  }
  return patched;
}

Tags KeptProperties(const Tags& raw) {
  constexpr std::array kOtherCommon = {6, 48, 284, 347, 348, 380, 390, 420, 430, 440};
  Tags kept;
  bool in_group = false;
  for (const Tag& tag : raw) {
    if (tag.code == 0 && &tag != &raw.front()) break;
    const bool opens = tag.code == 102 && tag.value.starts_with('{');
    if (in_group || opens || tag.code >= 1000 || std::ranges::count(kOtherCommon, tag.code) > 0)
      kept.push_back(tag);
    if (tag.code == 102) in_group = opens;
  }
  return kept;
}

}  // namespace geoplanix::workbench::dxf
