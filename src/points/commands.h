// The commands for survey points.
#pragma once

namespace geoplanix {

/// Draws the points of a file as markers.
void GCDianWei();

/// Draws the points of a file as markers labelled with their elevations.
void GCZanGaoCeng();

/// Draws the points of a file as markers labelled with their names.
void GCYiWaiDian();

/// Draws the points of a file as elevation blocks, each with its elevation as an attribute.
void GCTuMianGaoCeng();

/// Writes picked survey points to a file, numbered from a given start.
void GCSaveGaoDian();

/// Deletes the survey points inside picked boundaries.
void GC_DelPoint();

/// Writes the survey points inside picked boundaries to a file.
void GC_SecltPoint();

/// Reports how far the points of a file lie from a structure line, the points inside it first.
void GC_PianCa();

/// Copies from a point file the records of the survey points inside picked boundaries.
void FileCompare();

/// Tells the count, extent, lowest and highest of picked survey points.
void QueryPoint();

}  // namespace geoplanix
