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

/// Swaps the diagonal of two picked neighbouring triangles, pair after pair.
void ChangeDiagonal();

/// Adds a survey point to the network as a vertex.
void InsPointExtend();

/// Takes a vertex out of the network and fills the hole that it leaves.
void DelPointInTrangleNet();

/// Makes the segments of picked terrain lines edges of the network.
void YuSuTriangle();

/// Cuts the network along a picked boundary, and offers to export what lies inside it.
void DivisionTriangleNet();

/// Joins two networks that do not touch into one, filling the gap between them.
void CoalitionTriangleNet();

/// Draws triangles through three picked points, one after the other.
void AddTrianle();

/// Draws the outline of the picked network on the layer "边界".
void TriNetBoundary();

}  // namespace geoplanix
