/*
 * Builds, cuts, merges and measures solids that are kept as a vertex list and faces of four
 * indices into it. A ring must first pass as a closed, level and convex region; a vertical line
 * then sweeps it into a prism. Slicing moves vertices and leaves the faces alone. Uniting sends
 * both meshes through a Merger, which gives equal points one number, so that a wall both solids
 * have can be recognised and dropped. Measuring relies on the outward order of corners that the
 * prism sets up.
 */
#include "workbench/drawing/solid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "geometry/predicates.h"
#include "text/error.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix::workbench {
namespace {

FaceCorners Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return {a, b, c, c}; }

/// The same face, whichever corner it starts from and whichever way it runs.
FaceCorners Key(FaceCorners corners) {
  // Neighbours list a shared quadrilateral in opposite directions: {1, 2, 5, 4} and {4, 5, 2, 1}
  // both become {1, 2, 4, 5}.
  std::ranges::sort(corners);
  return corners;
}

struct PointHash {
  std::size_t operator()(const PointCoords& p) const {
    const std::hash<double> hash;
    return hash(p.x) ^ (hash(p.y) * 31) ^ (hash(p.z) * 1009);
  }
};

/// Merges vertices that are the same point, and faces that two solids share.
class Merger {
 public:
  /// Starts from the solid itself, which may have vertices that are one point.
  Merger(PointList& vertices, Faces& faces) : vertices_(vertices), faces_(faces) {
    // The members refer to the caller's lists, so these are emptied first and refilled by Add,
    // which would otherwise read the lists that it appends to.
    const PointList own_vertices = std::exchange(vertices, {});
    const Faces own_faces = std::exchange(faces, {});
    Add(own_vertices, own_faces);
  }

  void Add(const PointList& vertices, const Faces& faces) {
    // Takes an incoming vertex number to its place in the merged list. Each corner must be a valid
    // index into `vertices`.
    std::vector<std::uint32_t> moved(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) moved[i] = PositionOf(vertices[i]);
    for (const FaceCorners& corners : faces.corners) {
      FaceCorners face;
      for (int k = 0; k < 4; ++k) face[k] = moved[corners[k]];
      AddFace(face);
    }
  }

  /// Drops the faces that were shared, and the vertices that no face uses.
  void Finish() {
    // Erasing shifts the faces and the renumbering below moves the vertices, so both maps are
    // stale afterwards: add nothing after this.
    std::erase_if(faces_.corners, [](const FaceCorners& f) { return f[0] == kGone; });
    // Vertices are numbered in order of first use: faces {4, 7, 9, 9} and {7, 4, 2, 2} turn 4, 7,
    // 9 and 2 into 0, 1, 2 and 3.
    std::vector<std::uint32_t> renumbered(vertices_.size(), kGone);
    PointList kept;
    for (FaceCorners& face : faces_.corners) {
      for (std::uint32_t& corner : face) {
        if (renumbered[corner] == kGone) {
          renumbered[corner] = static_cast<std::uint32_t>(kept.size());
          kept.push_back(vertices_[corner]);
        }
        corner = renumbered[corner];
      }
    }
    vertices_ = std::move(kept);
  }

 private:
  // Marks a dropped face in its first corner, and in Finish a vertex without a new number, so no
  // real index may reach it.
  static constexpr std::uint32_t kGone = 0xFFFFFFFF;

  std::uint32_t PositionOf(const PointCoords& p) {
    // The size before the push is the index that a new point gets; for a known one, emplace
    // changes nothing and yields the earlier index.
    const auto [at, added] = positions_.emplace(p, static_cast<std::uint32_t>(vertices_.size()));
    if (added) vertices_.push_back(p);
    return at->second;
  }

  void AddFace(const FaceCorners& face) {
    // Merged points can flatten a face: {3, 3, 8, 8} has two distinct corners and is dropped,
    // while the triangle {3, 5, 8, 8} has three and stays.
    FaceCorners distinct = Key(face);
    const auto end = std::unique(distinct.begin(), distinct.end());
    if (end - distinct.begin() < 3) return;  // It has no area.
    // The stored index stays valid because a shared face is only marked until Finish, not removed.
    const auto [at, added] = faces_by_key_.emplace(Key(face), faces_.corners.size());
    if (added) {
      faces_.corners.push_back(face);
      return;
    }
    // A wall between two of them is inside the union.
    faces_.corners[at->second][0] = kGone;
    faces_by_key_.erase(at);
  }

  PointList& vertices_;
  Faces& faces_;
  std::unordered_map<PointCoords, std::uint32_t, PointHash> positions_;
  std::map<FaceCorners, std::size_t> faces_by_key_;
};

/// The elevation of the plane through a, b and c at (x, y); its normal points up or down.
double PlaneZ(const PointCoords& a, const PointCoords& b, const PointCoords& c, double x,
              double y) {
  // The normal is the cross product of b - a and c - a. Dividing by nz needs a plane that is not
  // vertical, which CutByPlane checks first. With a = (0, 0, 0), b = (1, 0, 1) and c = (0, 1, 0)
  // the normal is (-1, 0, 1), so at x = 2 the elevation is 2.
  const double nx = (b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z);
  const double ny = (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z);
  const double nz = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return a.z - (nx * (x - a.x) + ny * (y - a.y)) / nz;
}

}  // namespace

// Needs at least three points. Outline vertex k has its moved copy at n + k. `vertices` is
// overwritten and must not be the outline itself, which the loop still walks while appending.
Faces PrismFaces(const PointList& outline, double rise, PointList& vertices) {
  const auto n = static_cast<std::uint32_t>(outline.size());
  vertices = outline;
  for (const PointCoords& p : outline) vertices.push_back({p.x, p.y, p.z + rise});
  // Outward faces run counter-clockwise seen from outside.
  const bool upward = (PlanCross(outline[0], outline[1], outline[2]) > 0) == (rise > 0);
  Faces faces;
  // Each cap is a fan from its first corner, which suits the convex rings that AddRegion admits. A
  // square gives four cap triangles and four walls.
  for (std::uint32_t k = 1; k + 1 < n; ++k) {
    // When a counter-clockwise outline rises, its own cap is the bottom and is seen from below, so
    // it runs backwards, as (0, 2, 1), and the moved cap forwards.
    faces.corners.push_back(upward ? Triangle(0, k + 1, k) : Triangle(0, k, k + 1));
    faces.corners.push_back(upward ? Triangle(n, n + k, n + k + 1) : Triangle(n, n + k + 1, n + k));
  }
  for (std::uint32_t k = 0; k < n; ++k) {
    const std::uint32_t next = (k + 1) % n;
    faces.corners.push_back(upward ? FaceCorners{k, next, n + next, n + k}
                                   : FaceCorners{k, n + k, n + next, next});
  }
  return faces;
}

// Only elevations change, so face indices stay valid. A solid wholly on the far side ends up flat
// in the plane.
void CutByPlane(PointList& vertices, const PointCoords& a, const PointCoords& b,
                const PointCoords& c, bool keep_normal_side) {
  const double nz = PlanCross(a, b, c);
  // A vertical plane has no single elevation at a point in plan, and PlaneZ would divide by zero.
  if (nz == 0) throw Error("剖切平面不能是竖直的");
  // Seen along the normal, "above" is where it points.
  const bool keep_above = (nz > 0) == keep_normal_side;
  for (PointCoords& p : vertices) {
    // Exactly through the three points, so that solids that share them meet there.
    double z = PlaneZ(a, b, c, p.x, p.y);
    for (const PointCoords* given : {&a, &b, &c}) {
      if (EqualInPlan(p, *given)) z = given->z;
    }
    if (keep_above ? p.z < z : p.z > z) p.z = z;
  }
}

void Unite(PointList& into_vertices, Faces& into_faces, const PointList& vertices,
           const Faces& faces) {
  // The source lists must not be the target's own, which the merger empties first.
  Merger merger(into_vertices, into_faces);
  merger.Add(vertices, faces);
  merger.Finish();
}

std::vector<FacePart> PartsForFile(const PointList& vertices, const Faces& faces,
                                   std::size_t most) {
  std::vector<FacePart> parts;
  std::vector<std::uint32_t> renumbered(vertices.size());
  // Holds the last part that a vertex was copied into; `renumbered` counts only while that is the
  // current part. A vertex used in two parts is copied into both.
  std::vector<std::size_t> part_of(vertices.size(), std::size_t(-1));
  for (const FaceCorners& face : faces.corners) {
    // The vertex count that the part would reach with this face. A triangle's repeated corner
    // counts once.
    const auto fresh = [&](const FacePart& part) {
      std::size_t count = 0;
      for (int k = 0; k < 4; ++k) {
        const bool repeated =
            std::find(face.begin(), face.begin() + k, face[k]) != face.begin() + k;
        if (!repeated && part_of[face[k]] != parts.size() - 1) ++count;
      }
      return part.vertices.size() + count;
    };
    // The test for emptiness must come first, as the others read the last part. `most` must be at
    // least 4, or a quadrilateral exceeds it even in a new part.
    if (parts.empty() || parts.back().faces.corners.size() == most || fresh(parts.back()) > most) {
      parts.emplace_back();
    }
    FacePart& part = parts.back();
    FaceCorners local;
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t v = face[k];
      if (part_of[v] != parts.size() - 1) {
        part_of[v] = parts.size() - 1;
        renumbered[v] = static_cast<std::uint32_t>(part.vertices.size());
        part.vertices.push_back(vertices[v]);
      }
      local[k] = renumbered[v];
    }
    part.faces.corners.push_back(local);
  }
  return parts;
}

double EnclosedVolume(const PointList& v, const Faces& faces) {
  double six_times = 0;
  // Measuring from a vertex of the solid keeps the products small where map coordinates are large,
  // which saves precision.
  const PointCoords o = v.empty() ? PointCoords{} : v[0];
  const auto triple = [&](const PointCoords& p, const PointCoords& q, const PointCoords& r) {
    const double px = p.x - o.x, py = p.y - o.y, pz = p.z - o.z;
    const double qx = q.x - o.x, qy = q.y - o.y, qz = q.z - o.z;
    const double rx = r.x - o.x, ry = r.y - o.y, rz = r.z - o.z;
    return px * (qy * rz - qz * ry) - py * (qx * rz - qz * rx) + pz * (qx * ry - qy * rx);
  };
  for (const FaceCorners& f : faces.corners) {
    six_times += triple(v[f[0]], v[f[1]], v[f[2]]);
    // A quadrilateral is split along the diagonal from its first to its third corner.
    if (f[3] != f[2]) six_times += triple(v[f[0]], v[f[2]], v[f[3]]);
  }
  // Each product is six times the signed volume of a tetrahedron: (1, 0, 0), (0, 1, 0), (0, 0, 1)
  // from the origin give 1, hence 1/6.
  return six_times / 6;
}

ObjectId Block::AddRegion(ObjectId outline, const acad::Appearance& look) {
  const Entity& polyline = drawing_.At(outline);
  PointList ring = polyline.vertices;
  // A repeated start would give a corner without a turn, and the ring would be refused.
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  const bool level =
      std::ranges::all_of(ring, [&](const PointCoords& p) { return p.z == ring[0].z; });
  bool convex = ring.size() >= 3 && polyline.closed && level;
  int turn = 0;
  for (std::size_t k = 0; convex && k < ring.size(); ++k) {
    // The indices wrap, so the corners at the seam are tested too. Three points in a straight line
    // give 0 and are refused.
    const int side = Orientation(ring[k], ring[(k + 1) % ring.size()], ring[(k + 2) % ring.size()]);
    convex = side != 0 && (turn == 0 || side == turn);
    turn = side;
  }
  if (!convex) throw Error("面域的边界必须是闭合、水平且凸的多段线");
  Entity region = Make(EntityKind::kOther, ring, look);
  return Append(std::move(region), Foreign{kRegionType});
}

ObjectId Block::AddExtrudedSolidAlongPath(ObjectId region, ObjectId path,
                                          const acad::Appearance& look) {
  const Entity& area = drawing_.At(region);
  const Entity& line = drawing_.At(path);
  const auto* foreign = area.As<Foreign>();
  if (foreign == nullptr || foreign->type != kRegionType) throw Error("只能拉伸面域");
  if (line.kind != EntityKind::kLine || line.vertices[0].x != line.vertices[1].x ||
      line.vertices[0].y != line.vertices[1].y || line.vertices[0].z == line.vertices[1].z) {
    throw Error("拉伸路径必须是竖直的直线");
  }
  Entity solid = Make(kSolidKind, {}, look);
  // The rise is signed: a path from z = 10 to z = 4 gives -6 and sweeps downwards. This also fills
  // the solid's vertices, so it must come before the move below.
  Faces faces = PrismFaces(area.vertices, line.vertices[1].z - line.vertices[0].z, solid.vertices);
  return Append(std::move(solid), std::move(faces));
}

void Drawing::SliceSolid(ObjectId solid, const PointCoords& a, const PointCoords& b,
                         const PointCoords& c, bool keep_normal_side) {
  if (!IsSolid(At(solid))) throw Error("只能剖切实体");
  // Cutting a copy lets a vertical plane throw before the solid is opened for editing.
  PointList vertices = At(solid).vertices;
  CutByPlane(vertices, a, b, c, keep_normal_side);
  Edit(solid).vertices = std::move(vertices);
}

void Drawing::UniteSolids(ObjectId solid, std::span<const ObjectId> others) {
  // These checks come before the first edit, so a refused id leaves the solids unmerged.
  for (const ObjectId id : others) {
    if (!IsSolid(At(id)) || id == solid) throw Error("只能合并不同的实体");
    RequireChangeable(id);
  }
  if (!IsSolid(At(solid))) throw Error("只能合并实体");
  Entity& body = Edit(solid);
  Faces& faces = std::get<Faces>(*body.details);
  Merger merger(body.vertices, faces);
  for (const ObjectId id : others) merger.Add(At(id).vertices, *At(id).As<Faces>());
  merger.Finish();
  index_.Clear();  // Its extent has grown.
  // Comes last, since the merger reads the vertices and faces of the others.
  Erase(others);
}

}  // namespace geoplanix::workbench
