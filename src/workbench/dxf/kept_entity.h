// What is written of an entity that came from a file, once the drawing has changed it.
#pragma once

#include <optional>

#include "workbench/drawing/entity.h"
#include "workbench/dxf/source.h"

namespace geoplanix::workbench::dxf {

const Tags* FindRaw(const Source& source, ObjectId id);

/// The kept records with the entity's layer, colour, lineweight and visibility as they are now,
/// when its shape is still the one that was read; none otherwise.
std::optional<Tags> PatchProperties(const Tags& raw, const Entity& entity, const Source& source);

/// What a writer must add to an entity, when it is written anew, to lose nothing that its main
/// record held: reactors and dictionary, other common properties, extended data.
Tags KeptProperties(const Tags& raw);

}  // namespace geoplanix::workbench::dxf
