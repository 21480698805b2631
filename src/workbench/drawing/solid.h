// Regions and solids, as far as vertical prisms go. A solid is a polyface mesh of its outer
// faces, each a triangle or a quadrilateral of its vertices, so that any reader shows it.
#pragma once

#include <span>

#include "workbench/drawing/entity.h"

namespace geoplanix::workbench {

/// The type that a region is kept under.
inline constexpr const char* kRegionType = "REGION";

inline constexpr EntityKind kSolidKind = EntityKind::kPolyfaceMesh;

inline bool IsSolid(const Entity& entity) {
  return entity.kind == kSolidKind && entity.As<Faces>() != nullptr;
}

/// A solid's faces that are triangles repeat their third corner.
using FaceCorners = std::array<std::uint32_t, 4>;

/// The prism that a region's outline sweeps from its elevation by `rise`, which is not 0.
Faces PrismFaces(const PointList& outline, double rise, PointList& vertices);

/// Puts what lies on the far side of the plane onto it, straight up or down.
void CutByPlane(PointList& vertices, const PointCoords& a, const PointCoords& b,
                const PointCoords& c, bool keep_normal_side);

/// Adds the solid of `vertices` and `faces` to `into`, dropping the faces that both have.
void Unite(PointList& into_vertices, Faces& into_faces, const PointList& vertices,
           const Faces& faces);

/// The most vertices, and the most faces, that one polyface mesh of a drawing file may count.
inline constexpr std::size_t kMostInFile = 32767;

/// Some of a solid's faces, with the vertices that they use.
struct FacePart {
  PointList vertices;
  Faces faces;
};

/// The faces in order, cut into parts of at most `most` vertices and `most` faces each, for a
/// file that counts them in 16 bits. A solid within the limits is one part.
std::vector<FacePart> PartsForFile(const PointList& vertices, const Faces& faces,
                                   std::size_t most = kMostInFile);

/// The volume that closed faces enclose.
double EnclosedVolume(const PointList& vertices, const Faces& faces);

}  // namespace geoplanix::workbench
