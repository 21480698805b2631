/*
 * Splits the objects section into objects, widens the set of erased handles to what they own, then
 * joins the surviving objects again without references to the dropped ones. The set must be
 * complete before the last step, or references to objects dropped later would remain.
 */
#include "workbench/dxf/kept_objects.h"

#include <vector>

namespace geoplanix::workbench::dxf {
namespace {

struct Object {
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  Tags tags;
};

std::vector<Object> Objects(const Tags& tags) {
  std::vector<Object> objects;
  bool in_group = false;
  for (const Tag& tag : tags) {
    if (tag.code == 0) {
      objects.emplace_back();
      in_group = false;
    }
    // Tags ahead of the first 0 form an object of their own, without a type, so that they are not
    // lost.
    if (objects.empty()) objects.emplace_back();
    Object& object = objects.back();
    object.tags.push_back(tag);
    if (tag.code == 102) in_group = tag.value.starts_with('{');
    if (tag.code == 5 && object.handle == 0) object.handle = ParseHandle(tag.value).value_or(0);
    // A 330 inside a 102 group names a reactor or the like; the owner is the first one outside.
    if (tag.code == 330 && !in_group && object.owner == 0) {
      object.owner = ParseHandle(tag.value).value_or(0);
    }
  }
  return objects;
}

bool IsReference(const Tag& tag) { return tag.code >= 330 && tag.code <= 369; }

/// The tags less the references to `gone`; a dictionary's entry goes with its name.
Tags WithoutReferences(const Tags& tags, const std::unordered_set<std::uint64_t>& gone) {
  Tags kept;
  for (const Tag& tag : tags) {
    const bool lost = IsReference(tag) && gone.contains(ParseHandle(tag.value).value_or(0));
    if (!lost) {
      // A dictionary writes each name as a 3 just before its handle; a name left alone would pair
      // with the next entry's handle.
      kept.push_back(tag);
    } else if (!kept.empty() && kept.back().code == 3) {
      kept.pop_back();
    }
  }
  return kept;
}

}  // namespace

Tags WithoutErased(const Tags& tags, std::unordered_set<std::uint64_t> erased) {
  if (erased.empty()) return tags;
  std::vector<Object> objects = Objects(tags);
  // What an erased entity owned goes with it, and so on down.
  for (bool more = true; more;) {
    more = false;
    for (const Object& object : objects) {
      // If 20 is owned by erased 10, and 30 by 20, both go. Should 30 be listed before 20, the
      // next pass catches it, hence the repetition until nothing is added.
      if (object.handle != 0 && erased.contains(object.owner) && !erased.contains(object.handle)) {
        more = erased.insert(object.handle).second;
      }
    }
  }
  Tags kept;
  for (const Object& object : objects) {
    if (object.handle != 0 && erased.contains(object.handle)) continue;
    for (Tag& tag : WithoutReferences(object.tags, erased)) kept.push_back(std::move(tag));
  }
  return kept;
}

}  // namespace geoplanix::workbench::dxf
