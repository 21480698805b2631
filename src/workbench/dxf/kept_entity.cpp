/*
 * Reuses the tags an entity was read with, so that what the drawing does not model survives a
 * save. PatchProperties parses the raw tags again and compares the result with the entity as it is
 * now. The same shape, or a polyline changed only in elevation, yields patched tags; any other
 * change yields none. KeptProperties serves the case of writing anew and picks out the tags that a
 * fresh record would lose.
 */
#include "workbench/dxf/kept_entity.h"

#include <algorithm>

#include "text/numbers.h"
#include "workbench/drawing/tables.h"
#include "workbench/dxf/parse_entity.h"

namespace geoplanix::workbench::dxf {
namespace {

// Compares vertices exactly, elevations included; SamePlan is the looser test that PatchElevations
// uses.
bool SameShape(const Entity& a, const Entity& b) {
  return a.kind == b.kind && a.vertices == b.vertices && a.closed == b.closed &&
         a.spline == b.spline;
}

}  // namespace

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
  // The search starts past the first tag, which is the 0 that opens the main record, so the tags
  // must not be empty. The next 0 starts a vertex or another subrecord, whose codes must not be
  // touched.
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
  // With neither the code nor its anchor in the main record there is no known place for the value,
  // and the caller gives up the patch.
  if (anchor == main_end) return false;
  tags.insert(anchor + 1, Tag{code, value});
  return true;
}

/// The records with the elevations that a polyline has now, when nothing else of its shape has
/// changed; none otherwise.
std::optional<Tags> PatchElevations(const Tags& raw, const Entity& read, const Entity& now) {
  if (!SamePlan(read, now) || now.vertices.empty()) return std::nullopt;
  // 210 is an extrusion direction: the stored elevations are then along that normal and not plain
  // world heights.
  if (std::ranges::any_of(raw, [](const Tag& tag) { return tag.code == 210; })) return std::nullopt;
  Tags patched = raw;
  const std::string level = ExactText(now.vertices[0].z);
  const bool level_for_all = std::ranges::all_of(
      now.vertices, [&](const PointCoords& p) { return p.z == now.vertices[0].z; });
  switch (now.kind) {
    case EntityKind::kLightweightPolyline:
      // This kind stores one elevation, 38, for all its vertices, so differing heights cannot be
      // patched in. When 38 is absent it goes after the vertex count, 90.
      if (!level_for_all || !SetInMain(patched, 38, level, 90)) return std::nullopt;
      return patched;
    case EntityKind::kPolyline2d:
      // The single elevation of this kind is the 30 of the main record, which follows its 20.
      if (!level_for_all || !SetInMain(patched, 30, level, 20)) return std::nullopt;
      return patched;
    case EntityKind::kPolyline3d: {
      if (now.spline) return std::nullopt;
      std::size_t vertex = 0;
      bool in_vertex = false;
      for (Tag& tag : patched) {
        if (tag.code == 0) in_vertex = tag.value == "VERTEX";
        // The 30 of the main record is passed over; only those of VERTEX records take heights, in
        // file order.
        if (!in_vertex || tag.code != 30) continue;
        if (vertex == now.vertices.size()) return std::nullopt;
        tag.value = ExactText(now.vertices[vertex++].z);
      }
      // The counts must match both ways: three vertices now against two 30 tags end here, and two
      // against three end inside the loop.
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
    // The old colour, lineweight and visibility are dropped here and written again after the layer
    // tag, so none appears twice.
    if (main && (tag.code == 62 || tag.code == 370 || tag.code == 60)) continue;
    if (tag.code != 8) {
      patched.push_back(tag);
      continue;
    }
    // What follows on the layer of the entity follows it to its new one.
    if (main) old_layer = tag.value;
    // When an entity moves from layer A to C, its subrecords on A become C, while one on B stays
    // on B.
    patched.push_back(main || tag.value == old_layer ? Tag{8, layer} : tag);
    if (!main) continue;
    // Values that equal the by-layer default are left out, since a missing tag means the same.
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
    // A second 0 opens a subrecord, whose properties are not the entity's own.
    if (tag.code == 0 && &tag != &raw.front()) break;
    const bool opens = tag.code == 102 && tag.value.starts_with('{');
    if (in_group || opens || tag.code >= 1000 || std::ranges::count(kOtherCommon, tag.code) > 0)
      kept.push_back(tag);
    // Updated after the test above, so the closing 102 still counts as inside the group and is
    // kept with it.
    if (tag.code == 102) in_group = opens;
  }
  return kept;
}

}  // namespace geoplanix::workbench::dxf
