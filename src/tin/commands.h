// The commands for building and editing terrain models.
#pragma once

namespace geoplanix {

/// Builds a terrain model from a survey point file.
void ExtendTriangleByFile();

/// Builds a terrain model from the survey points framed in the drawing.
void ExtendTriangleOnScreen();

/// Writes picked triangles to a triangle-network file.
void GC_Save3Dpoly();

/// Draws the triangles of a triangle-network file.
void GC_Read3Dpoly();

}  // namespace geoplanix
