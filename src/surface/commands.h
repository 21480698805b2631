// The commands for contours, volumes and other products of a surface.
#pragma once

namespace geoplanix {

/// Draws the contours of the picked network at a whole interval.
void GC_DengGaoXian();

/// Opens the form in which picked contours get their elevations.
void GC_SuZiHuaDengGaoXian();

/// Sorts picked contours onto the layers of index, ordinary and undigitised contours.
void GC_DengGaoXianJianCha();

/// Writes the vertices of contours as survey points.
void GC_SavePoly();

/// Draws the picked network as lines along the terrain, one every so many units east.
void GCSanWei();

/// Computes cut and fill between two surveys of the same ground, and lists every piece.
void GC_DTM_TiJi();

/// Lists the sloped area of the picked triangles.
void GC_BiaoMianJi();

/// Covers the picked network with faces coloured by elevation.
void TriNetTo3dFace();

/// Builds one solid of the ground between the lowest point and the picked network.
void ExtruedTriToSolid();

/// Lays a regular mesh over picked survey points.
void Add3dMesh();

/// Compares survey points with the elevations of the picked network.
void CheckElevation();

}  // namespace geoplanix
