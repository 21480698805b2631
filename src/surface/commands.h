// The commands for contours, volumes and other products of a surface.
#pragma once

namespace geoplanix {

/// Draws the contours of the picked network at a whole interval.
void GC_DengGaoXian();

/// Computes cut and fill between two surveys of the same ground, and lists every piece.
void GC_DTM_TiJi();

}  // namespace geoplanix
