/*
 * Keeps one settings object per thread and walks a sheet's cells row by row.
 */
#include "sections/settings.h"

namespace geoplanix {

SectionSettings& CurrentSectionSettings() {
  thread_local SectionSettings settings;
  return settings;
}

PointCoords SheetGrid::Advance(const SectionSettings& settings) {
  // With 5 columns, column 4 is followed by column 0 one row lower.
  if (column_ == settings.SheetColumns - 1) {
    column_ = 0;
    ++row_;
  } else {
    ++column_;
  }
  return {first_.x + column_ * settings.SheetColumnSpacing,
          first_.y - row_ * settings.SheetRowSpacing, settings.DrawingOrigin.z};
}

}  // namespace geoplanix
