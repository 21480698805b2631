// The section data file: for each section a line "Begin",chainage, then one line per sample with
// its offset and elevation.
#pragma once

#include <string_view>
#include <vector>

#include "sections/profile.h"
#include "text/items.h"

namespace geoplanix {

/// Where the batch commands keep the sections of their last run.
inline constexpr std::string_view kSectionDataFile = "c:\\Geoplanix\\SectionDataFile.dat";

/// The word that starts a section, letter case and all.
inline constexpr std::string_view kSectionHeader = "Begin";

struct FileSection {
  double chainage = 0;
  Profile samples;  ///< Offsets as d, elevations as z; x and y are 0.
};

/// All sections of a file, in file order, those without samples included. None when the first
/// line is no header. Lines whose first item is neither a number nor the header are passed over.
/// Throws, with the line, for a chainage or elevation that is no number, and for a chainage,
/// offset or elevation beyond the coordinates that the kernel computes exactly.
std::optional<std::vector<FileSection>> ReadSections(ItemReader file);

void WriteSection(ItemWriter& file, const FileSection& section);

/// The value that a number becomes once it is written and read again.
double AsWritten(double value);

}  // namespace geoplanix
