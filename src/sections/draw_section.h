// Drawing sections into model space.
#pragma once

#include "sections/profile.h"
#include "sections/settings.h"

namespace geoplanix {

/// Fills the ends of `profile` and draws it at the settings' origin, on the current layer. An
/// empty profile draws nothing. The settings must have their scales.
void DrawSection(Profile& profile, const SectionSettings& settings);

/// False, after telling the user once, when no scale has been confirmed yet.
bool CanDrawSections(const SectionSettings& settings);

}  // namespace geoplanix
