/*
 * Turns picks, windows, polygons and fences into lists of entities in two stages. A search by
 * extents gives the candidates; then the paths of each are walked as straight segments and tested
 * against the region itself. One shared helper joins the stages and applies the view and the
 * filter. A fence goes through it once per piece and then orders its hits along the line. Snapping
 * shares the search, but offers single points and takes no filter.
 */
#include "workbench/drawing/selection.h"

#include <algorithm>

#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/predicates.h"
#include "workbench/drawing/id_list.h"
#include "workbench/drawing/shapes.h"

namespace geoplanix::workbench {
namespace {

using acad::Filter;

/// How closely selection follows an arc.
constexpr double kArcTolerance = kPickDistance / 10;

/// Of the entities whose extents pass `near`, those that `hit`.
template <class Near, class Hit>
std::vector<ObjectId> Select(const Drawing& drawing, const Filter& filter, const Near& near,
                             const Hit& hit) {
  std::vector<ObjectId> found = drawing.Search(near);
  std::erase_if(found, [&](ObjectId id) {
    const Entity& entity = drawing.At(id);
    // `hit` comes last because it may walk the entity's whole shape, nested blocks included.
    return !drawing.IsOnView(entity) || !Passes(entity, filter) || !hit(entity);
  });
  return found;
}

auto Meeting(const Box& area) {
  return [area](const Box& box) { return box.Meets(area); };
}

template <class Test>
bool AnySegment(const Entity& entity, const Test& test) {
  bool any = false;
  ForEachPath(entity, kArcTolerance, [&](const Path& path) {
    // The walk cannot be stopped early, but once `any` is set the short circuit skips the
    // remaining tests.
    ForEachSegment(path, [&](const auto& a, const auto& b) { any = any || test(a, b); });
  });
  return any;
}

/// Filled shapes are all convex.
bool Covers(const Entity& entity, const PointCoords& p) {
  // A point is inside a convex outline when it lies on the same side of all its segments,
  // whichever way the outline runs. For the square (0,0), (2,0), (2,2), (0,2), the point (1,1) is
  // on one side throughout, while (3,1) is on different sides of the bottom and the right edge,
  // which sets both flags.
  bool covers = false;
  ForEachPath(entity, kArcTolerance, [&](const Path& path) {
    if (!path.filled) return;
    bool left = false;
    bool right = false;
    ForEachSegment(path, [&](const PointCoords& a, const PointCoords& b) {
      // The side of so short a segment is mostly rounding, and one wrong side would put an inner
      // point outside. If all segments are skipped, both flags stay false and the path covers
      // nothing.
      if (PlanDistance(a, b) < kArcTolerance) return;
      (PlanCross(a, b, p) > 0 ? left : right) = true;
    });
    covers = covers || left != right;
  });
  return covers;
}

/// How far from `from` (0) to `to` (1) a segment that meets that line first does so.
double FirstMeeting(const PointCoords& from, const PointCoords& to, const PointCoords& a,
                    const PointCoords& b) {
  const auto along = [&](const PointCoords& p) {
    return ((p.x - from.x) * (to.x - from.x) + (p.y - from.y) * (to.y - from.y)) /
           SquaredPlanDistance(from, to);
  };
  const double side_a = PlanCross(from, to, a);
  const double side_b = PlanCross(from, to, b);
  // A parallel segment that meets the line lies on it, so its nearer end counts. Otherwise the
  // signed distances of the two ends give the crossing. With a fence from (0,0) to (10,0) and a
  // segment from (2,-1) to (4,3), the sides are as -1 to 3 and the ends project to 0.2 and 0.4, so
  // t = 0.2 + 0.2 / 4 = 0.25.
  const double t = side_a == side_b ? std::min(along(a), along(b))
                   : side_b == 0    ? along(b)
                                    : along(a) + (along(b) - along(a)) * side_a / (side_a - side_b);
  // An overlapping segment may begin before `from`, which counts as met at the start. A fence
  // piece of no length makes `along` divide zero by zero; the NaN fails this comparison and
  // becomes 0 too.
  return t > 0 ? t : 0;
}

/// Appends what one piece of a fence meets, in the order in which it does.
void AppendAlong(const Drawing& drawing, const PointCoords& from, const PointCoords& to,
                 const Filter& filter, std::vector<ObjectId>& found) {
  const auto near = [&](const Box& box) { return SegmentMeetsBox(from, to, box); };
  std::vector<std::pair<double, ObjectId>> meetings;
  // Accepts every candidate, since the exact test below must also find where the meeting is.
  for (const ObjectId id : Select(drawing, filter, near, [](const Entity&) { return true; })) {
    std::optional<double> first;
    ForEachPath(drawing.At(id), kArcTolerance, [&](const Path& path) {
      ForEachSegment(path, [&](const PointCoords& a, const PointCoords& b) {
        if (!SegmentsMeet(from, to, a, b)) return;
        // Starting from 1 also keeps a rounded result from passing the end of the piece.
        first = std::min(first.value_or(1), FirstMeeting(from, to, a, b));
      });
    });
    if (first) meetings.emplace_back(*first, id);
  }
  // Pairs compare by distance first and then by id, so entities met at the same place come in the
  // order of their ids.
  std::ranges::sort(meetings);
  for (const auto& meeting : meetings) found.push_back(meeting.second);
}

std::vector<ObjectId> SelectFence(const Drawing& drawing, std::span<const PointCoords> fence,
                                  const Filter& filter) {
  std::vector<ObjectId> met;
  ForEachSegment({fence}, [&](const PointCoords& from, const PointCoords& to) {
    AppendAlong(drawing, from, to, filter, met);
  });
  // An entity may meet several pieces, or two at their shared corner. It keeps the place of its
  // first meeting.
  IdList once;
  once.Add(met);
  return {once.Items().begin(), once.Items().end()};
}

/// Calls `offer(point)` for the places of `entity` that the snap `modes` allow.
void ForEachSnapPoint(const Entity& entity, int modes, bool through_references,
                      const std::function<void(const PointCoords&)>& offer) {
  const auto offer_vertices = [&](int mode) {
    if ((modes & mode) != 0) std::ranges::for_each(entity.vertices, offer);
  };
  if (const auto* reference = entity.As<Reference>()) {
    if (!through_references) return;
    // Inner points are in the block's coordinates and must be placed before they are offered.
    // Passing false ends the descent after one level: references inside the block offer nothing.
    const Placement place(*reference, entity.vertices[0]);
    reference->block->ForEach([&](ObjectId, const Entity& inner) {
      ForEachSnapPoint(inner, modes, false, [&](const PointCoords& p) { offer(place(p)); });
    });
  } else if (entity.kind == EntityKind::kPoint) {
    offer_vertices(acad::kSnapNode);
  } else if (entity.As<Arc>()) {
    offer_vertices(acad::kSnapCentre);
    if (entity.kind != EntityKind::kArc || (modes & acad::kSnapEndpoint) == 0) return;
    // The ends of the path are computed straight from the arc's angles, so they are exact at any
    // tolerance. One as coarse as the radius just keeps the number of points between them small.
    ForEachPath(entity, entity.As<Arc>()->radius, [&](const Path& path) {
      offer(path.points.front());
      offer(path.points.back());
    });
  } else if (entity.vertices.size() > 1) {
    // Texts and hatches stand at a single vertex, so the size test leaves them without snap
    // points.
    offer_vertices(acad::kSnapEndpoint);
  }
}

}  // namespace

// For a foreign type the result is a view into the entity's own details and must not outlive them.
// An entity of kind `kOther` must therefore carry `Foreign` details.
std::string_view TypeName(const Entity& entity) {
  switch (entity.kind) {
    case EntityKind::kPoint: return "POINT";
    case EntityKind::kLine: return "LINE";
    case EntityKind::kCircle: return "CIRCLE";
    case EntityKind::kArc: return "ARC";
    case EntityKind::kHatch: return "HATCH";
    case EntityKind::kText: return "TEXT";
    case EntityKind::kAttributeDefinition: return "ATTDEF";
    case EntityKind::kBlockReference: return "INSERT";
    case EntityKind::kLightweightPolyline: return "LWPOLYLINE";
    case EntityKind::kPolyline2d:
    case EntityKind::kPolyline3d:
    case EntityKind::kPolygonMesh:
    case EntityKind::kPolyfaceMesh: return "POLYLINE";
    case EntityKind::kFace: return "3DFACE";
    case EntityKind::kSolid: return "SOLID";
    case EntityKind::kOther: break;
  }
  return entity.As<Foreign>()->type;
}

// All the conditions that are set must hold. A block name also rules out whatever is not a block
// reference.
bool Passes(const Entity& entity, const Filter& filter) {
  if (filter.visible_only && entity.hidden) return false;
  if (filter.block_name) {
    const auto* reference = entity.As<Reference>();
    if (!reference || !EqualIgnoringCase(reference->block->Name(), *filter.block_name))
      return false;
  }
  if (!filter.type) return true;
  std::string_view type = TypeName(entity);
  std::string_view wanted = *filter.type;
  // A leading star compares just the end of the type. "*LINE" cuts "LWPOLYLINE" down to "LINE",
  // which passes, as does "LINE" itself. A type shorter than the pattern is kept whole and fails
  // on length, and a lone "*" passes everything.
  if (wanted.starts_with('*')) {
    wanted.remove_prefix(1);
    type.remove_prefix(type.size() - std::min(type.size(), wanted.size()));
  }
  return EqualIgnoringCase(type, wanted);
}

std::vector<ObjectId> SelectOnView(const Drawing& drawing, const Filter& filter) {
  std::vector<ObjectId> found;
  drawing.ModelSpace().ForEach([&](ObjectId id, const Entity& entity) {
    if (drawing.IsOnView(entity) && Passes(entity, filter)) found.push_back(id);
  });
  return found;
}

// The outline counts within `distance`, but the inside counts for filled shapes alone: a click in
// the middle of a circle misses it, while one in the middle of a hatch hits.
std::vector<ObjectId> SelectAt(const Drawing& drawing, const PointCoords& p, double distance,
                               const Filter& filter) {
  const auto passes_by = [&](const PointCoords& a, const PointCoords& b) {
    return DistanceToSegment(p, a, b) <= distance;
  };
  return Select(
      drawing, filter, Meeting(Box::Around(p).Grown(distance)),
      [&](const Entity& entity) { return AnySegment(entity, passes_by) || Covers(entity, p); });
}

std::vector<ObjectId> SelectWindow(const Drawing& drawing, const Box& window,
                                   const Filter& filter) {
  const auto leaves = [&](const PointCoords& a, const PointCoords& b) {
    return !window.Contains(Box::Around(a, b));
  };
  return Select(drawing, filter, Meeting(window), [&](const Entity& entity) {
    // The extent is a quick yes, but its failing proves nothing, because it may be larger than the
    // shape. A quarter arc of radius 1 about the origin has an extent from -1 to 1, yet fits a
    // window from -0.1 to 1.1.
    return window.Contains(ExtentOf(entity)) || !AnySegment(entity, leaves);
  });
}

std::vector<ObjectId> SelectCrossing(const Drawing& drawing, const Box& window,
                                     const Filter& filter) {
  if (window.Width() == 0 && window.Height() == 0) {
    return SelectAt(drawing, {window.min_x, window.min_y}, kPickDistance, filter);
  }
  const auto enters = [&](const PointCoords& a, const PointCoords& b) {
    return SegmentMeetsBox(a, b, window);
  };
  return Select(drawing, filter, Meeting(window), [&](const Entity& entity) {
    return window.Contains(ExtentOf(entity)) || AnySegment(entity, enters);
  });
}

std::vector<ObjectId> SelectByPolygon(const Drawing& drawing, acad::PolygonMode mode,
                                      std::span<const PointCoords> points, const Filter& filter) {
  // A fence is an open line whose result follows its course, so it must branch off before the
  // points are made into a polygon.
  if (mode == acad::PolygonMode::kFence) return SelectFence(drawing, points, filter);
  const Polygon polygon({points.begin(), points.end()});
  const auto enters = [&](const PointCoords& a, const PointCoords& b) {
    // Testing one end is enough: if just `b` is inside, the segment has to cross the outline.
    return polygon.Contains(a) || polygon.OutlineMeets(a, b);
  };
  const auto leaves = [&](const PointCoords& a, const PointCoords& b) {
    // Both ends inside do not suffice, as a segment can leave a concave polygon and return. A
    // segment of no length is judged by its point alone, so touching the outline does not count as
    // leaving.
    return !polygon.Contains(a) || (!EqualInPlan(a, b) && polygon.OutlineMeets(a, b));
  };
  return Select(drawing, filter, Meeting(polygon.Extent()), [&](const Entity& entity) {
    return mode == acad::PolygonMode::kCrossing ? AnySegment(entity, enters)
                                                : !AnySegment(entity, leaves);
  });
}

std::optional<PointCoords> Snap(const Drawing& drawing, const PointCoords& p, double distance,
                                int modes) {
  std::optional<PointCoords> nearest;
  if (modes == 0) return nearest;
  for (const ObjectId id : drawing.Search(Meeting(Box::Around(p).Grown(distance)))) {
    if (!drawing.IsOnView(drawing.At(id))) continue;
    ForEachSnapPoint(drawing.At(id), modes, true, [&](const PointCoords& offered) {
      // `distance` shrinks to the best offer so far, so later points must be at least as near.
      // Rejecting with `>` lets an equally near later one win.
      if (PlanDistance(p, offered) > distance) return;
      distance = PlanDistance(p, offered);
      nearest = offered;
    });
  }
  return nearest;
}

}  // namespace geoplanix::workbench
