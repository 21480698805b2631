// The form `HuiDuanMian`, in which the user sets how sections are drawn and laid out.
#pragma once

#include "platform/form.h"

namespace geoplanix {

class HuiDuanMian;

/// The instance that the section commands share.
HuiDuanMian& SectionSettingsForm();

/// Sets the mode and shows the form. Only its OK stores the settings.
void ShowSectionSettings(int mode);

/// Keeps the start offset at 0 and out of reach for the next showing, where the command sets the
/// offsets itself.
void FixStartOffset();

/// Done at a command's normal end, so that the next showing starts afresh.
void UnloadSectionSettings();

}  // namespace geoplanix
