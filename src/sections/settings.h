// How sections are drawn and laid out, as the user last confirmed it. Each thread has its own.
#pragma once

#include "geometry/coords.h"

namespace geoplanix {

/// Which command is drawing.
enum SectionMode : int {
  kSingleProfile = 1,
  kBatchFromPoints = 2,
  kFromFile = 3,
  kBatchFromContours = 4,
};

struct SectionSettings {
  double HorizontalFactor = 0;    ///< Drawing units per metre along the section.
  double VerticalFactor = 0;      ///< Drawing units per metre of elevation.
  PointCoords DrawingOrigin;      ///< Where the next section's first sample and band bottom go.
  double SectionStartOffset = 0;  ///< Added to every distance for its label and in the file.
  bool LabelAsChainage = false;
  int LabelDecimals = 0;
  int SheetColumns = 0;
  double SheetRowSpacing = 0;     ///< Downwards.
  double SheetColumnSpacing = 0;  ///< To the right; a whole number.
  int SectionMode = 0;
  double CurrentChainage = 0;
  double CentrelineLength = 0;

  /// False until the user has confirmed the scales once.
  bool HasScales() const { return HorizontalFactor > 0 && VerticalFactor > 0; }
};

SectionSettings& CurrentSectionSettings();

/// The places of a sheet: row after row of `SheetColumns` cells, from a first cell.
class SheetGrid {
 public:
  explicit SheetGrid(const PointCoords& first) : first_(first) {}

  /// The cell after the present one. Fewer than one column means one endless row.
  PointCoords Advance(const SectionSettings& settings);

 private:
  PointCoords first_;
  int column_ = 0;
  int row_ = 0;
};

}  // namespace geoplanix
