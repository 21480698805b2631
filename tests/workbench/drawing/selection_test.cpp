/*
 * Checks the drawing's selection, filters and snapping against answers found independently or
 * known in advance. The Scattered tests compare searches with plain geometry over many random
 * entities, in drawings changed after their index was built. The Fan tests use six triangles about
 * one point to check exact hits, erasing and the states of layers. Results are compared as ordered
 * lists, so the order of the ids matters as well as which are found.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "support/ground.h"
#include "text/error.h"
#include "workbench/drawing/drawing.h"
#include "workbench/drawing/selection.h"

namespace geoplanix {
namespace {

using acad::ObjectId;
using acad::PolygonMode;
using workbench::Drawing;

// Plain formulas, slow and independent of the drawing's, to check its answers by.

double Cross(const PointCoords& a, const PointCoords& b, const PointCoords& c) {
  // Twice the signed area of the triangle, positive when c lies to the left of the way from a to
  // b. For (0,0), (2,0) and (0,3) it is 2 * 3 - 0 = 6.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Crosses(const PointCoords& a, const PointCoords& b, const PointCoords& c,
             const PointCoords& d) {
  // Each segment must have its ends strictly on opposite sides of the other. A mere touch gives a
  // product of zero and does not count.
  return Cross(a, b, c) * Cross(a, b, d) < 0 && Cross(c, d, a) * Cross(c, d, b) < 0;
}

bool Inside(const PointList& ring, const PointCoords& p) {
  bool inside = false;
  // j trails i by one and starts at the last point, so the side that closes the ring is looked at
  // too.
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    // Counts the sides to the right of p at its height; an odd count means inside. Comparing with
    // > on both ends counts a corner shared by a rising pair of sides once, and skips level sides,
    // for which the division would be by zero.
    if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
        p.x < ring[j].x + (p.y - ring[j].y) * (ring[i].x - ring[j].x) / (ring[i].y - ring[j].y)) {
      inside = !inside;
    }
  }
  return inside;
}

/// The sides of a closed outline, or of an open line.
std::vector<std::pair<PointCoords, PointCoords>> Sides(const PointList& points, bool closed) {
  std::vector<std::pair<PointCoords, PointCoords>> sides;
  for (std::size_t i = 1; i < points.size(); ++i) sides.emplace_back(points[i - 1], points[i]);
  if (closed) sides.emplace_back(points.back(), points.front());
  return sides;
}

bool OutlinesCross(const workbench::Entity& entity, const PointList& ring, bool closed) {
  // Compares outlines only: a ring that lies wholly within a triangle crosses nothing.
  for (const auto& [a, b] : Sides(entity.vertices, entity.closed)) {
    for (const auto& [c, d] : Sides(ring, closed)) {
      if (Crosses(a, b, c, d)) return true;
    }
  }
  return false;
}

/// What a window or crossing polygon must take, by looking at every entity.
std::vector<ObjectId> BruteForce(const Drawing& drawing, PolygonMode mode, const PointList& ring) {
  std::vector<ObjectId> found;
  drawing.ModelSpace().ForEach([&](ObjectId id, const workbench::Entity& entity) {
    if (!drawing.IsOnView(entity)) return;
    const auto inside = [&](const PointCoords& p) { return Inside(ring, p); };
    const bool all_in = std::ranges::all_of(entity.vertices, inside);
    const bool any_in = std::ranges::any_of(entity.vertices, inside);
    const bool crossing = OutlinesCross(entity, ring, true);
    // Having all corners inside is not enough for a window, as a side may leave and re-enter
    // through a notch. For a crossing, one corner inside or one crossed side will do, since a long
    // side can pass through with both ends outside.
    if (mode == PolygonMode::kWindow ? all_in && !crossing : any_in || crossing)
      found.push_back(id);
  });
  return found;
}

PointList Rectangle(const PointCoords& corner, double width, double height) {
  // Goes round from the given corner, so that index 2 is the opposite one; the notched polygon
  // below relies on this order.
  return {corner,
          {corner.x + width, corner.y},
          {corner.x + width, corner.y + height},
          {corner.x, corner.y + height}};
}

/// Triangles and lines scattered over a site, some of them erased and others added after the
/// index has been built.
class Scattered : public testing::TestWithParam<PointCoords> {
 protected:
  // The order of the steps is the point: entities are erased and added after the first search has
  // built the index, and the last 40 come after the second search, so later searches must take
  // account of both.
  Scattered() {
    Add(600);
    Search();
    std::vector<ObjectId> erased;
    // Takes ids 1, 4, 7 and so on, below the limit.
    for (std::uint32_t id = 1; id < drawing.IdLimit(); id += 3) erased.push_back(ObjectId{id});
    drawing.Erase(erased);
    Add(300);
    drawing.AddLayer("关").SetOn(false);
    drawing.AddLayer("冻").SetFrozen(true);
    Search();
    Add(40);
  }

  void Add(int count) {
    std::uniform_real_distribution<double> place(0, 100);
    std::uniform_real_distribution<double> size(-4, 4);
    const std::array<const char*, 3> layers = {"0", "关", "冻"};
    for (int i = 0; i < count; ++i) {
      const PointCoords a{origin.x + place(random), origin.y + place(random), place(random)};
      const PointCoords b{a.x + size(random), a.y + size(random), 1};
      const PointCoords c{a.x + size(random), a.y + size(random), 2};
      // About one in eight goes to a layer that is later off or frozen, by the parity of i: 4
      // gives index 1 and 3 gives index 2. AddLayer returns the existing layer when the name is
      // known.
      const acad::Appearance look{&drawing.AddLayer(layers[random() % 8 == 0 ? 1 + i % 2 : 0])};
      if (i % 5 == 0) {
        drawing.ModelSpace().AddLine(a, b, look);
      } else {
        drawing.ModelSpace().Add3DPoly(std::array{a, b, c}, true, look);
      }
    }
  }

  // The result is dropped; the call is made for its effect on the index.
  void Search() { workbench::SelectCrossing(drawing, Box::Around(origin), {}); }

  PointCoords origin = GetParam();
  // The fixed seed gives the same site on each run, so a failure can be repeated.
  std::mt19937 random{11};
  Drawing drawing;
};

TEST_P(Scattered, WindowAndCrossingAgreeWithLookingAtEveryEntity) {
  // Starts below zero so that some windows reach over the edge of the site.
  std::uniform_real_distribution<double> place(-10, 100);
  std::uniform_real_distribution<double> size(0.5, 30);
  for (int i = 0; i < 60; ++i) {
    const PointCoords corner{origin.x + place(random), origin.y + place(random)};
    const PointList box = Rectangle(corner, size(random), size(random));
    const Box window = Box::Around(box);
    EXPECT_EQ(workbench::SelectWindow(drawing, window, {}),
              BruteForce(drawing, PolygonMode::kWindow, box));
    EXPECT_EQ(workbench::SelectCrossing(drawing, window, {}),
              BruteForce(drawing, PolygonMode::kCrossing, box));
    // A polygon with a notch, so that a box test alone would take too much.
    const PointList notched = {
        box[0], box[1], box[2], {(box[2].x + box[3].x) / 2, (box[0].y + box[2].y) / 2}, box[3]};
    // In a box from (0,0) to (10,6) the notch comes down to (5,3), so a small triangle near (5,5)
    // is in the box but outside the polygon.
    for (const PolygonMode mode : {PolygonMode::kWindow, PolygonMode::kCrossing}) {
      EXPECT_EQ(workbench::SelectByPolygon(drawing, mode, notched, {}),
                BruteForce(drawing, mode, notched));
    }
  }
}

TEST_P(Scattered, FenceTakesWhatItCrossesInTheOrderItCrossesThem) {
  const PointList fence = {{origin.x - 5, origin.y + 20},
                           {origin.x + 105, origin.y + 35},
                           {origin.x + 50, origin.y + 90}};
  const std::vector<ObjectId> found =
      workbench::SelectByPolygon(drawing, PolygonMode::kFence, fence, {});
  // Pairs the distance along the fence to an entity's first crossing with its id, which is also
  // the sorting order.
  std::vector<std::pair<double, ObjectId>> expected;
  drawing.ModelSpace().ForEach([&](ObjectId id, const workbench::Entity& entity) {
    if (!drawing.IsOnView(entity)) return;
    std::optional<double> first;
    double travelled = 0;
    for (const auto& [c, d] : Sides(fence, false)) {
      for (const auto& [a, b] : Sides(entity.vertices, entity.closed)) {
        if (!Crosses(a, b, c, d)) continue;
        // How far along the fence the crossing lies.
        const double t = Cross(a, b, c) / (Cross(a, b, c) - Cross(a, b, d));
        // t is the share of this leg that lies before the crossing. With cross products 3 and -1
        // it is 3 / 4, so on a leg of length 8 the crossing is 6 from its start. The signs differ,
        // so the divisor is not zero.
        const double along = travelled + t * std::hypot(d.x - c.x, d.y - c.y);
        first = std::min(first.value_or(along), along);
      }
      // Any crossing on a later leg lies farther along, so the first leg with one settles the
      // distance.
      if (first) break;
      travelled += std::hypot(d.x - c.x, d.y - c.y);
    }
    if (first) expected.emplace_back(*first, id);
  });
  // Equal distances fall back on the lower id.
  std::ranges::sort(expected);
  // Without this, a fence that met nothing would pass by comparing two empty lists.
  ASSERT_FALSE(expected.empty());
  std::vector<ObjectId> in_order;
  in_order.reserve(expected.size());
  for (const auto& [along, id] : expected) in_order.push_back(id);
  EXPECT_EQ(found, in_order);
}

INSTANTIATE_TEST_SUITE_P(AtEveryOrigin, Scattered, testing::ValuesIn(test::kOrigins));

/// Six triangles about one point of a grid, as a network has them.
class Fan : public testing::Test {
 protected:
  Fan() {
    const PointCoords o = test::kSurveyOrigin;
    const PointList ring = {{o.x + 1, o.y}, {o.x + 0.5, o.y + 1}, {o.x - 0.5, o.y + 1},
                            {o.x - 1, o.y}, {o.x - 0.5, o.y - 1}, {o.x + 0.5, o.y - 1}};
    // The remainder closes the fan: the last triangle joins ring[5] to ring[0].
    for (std::size_t i = 0; i < ring.size(); ++i) {
      triangles.push_back(drawing.ModelSpace().Add3DPoly(
          std::array{o, ring[i], ring[(i + 1) % ring.size()]}, true));
    }
    centre = o;
  }

  Drawing drawing;
  std::vector<ObjectId> triangles;
  PointCoords centre;
};

TEST_F(Fan, APointTakesEveryTriangleThroughItAndFollowsErasing) {
  // A box around one point has no size, yet must take whatever touches it, in order of creation.
  // This search also builds the index that the changes below must be followed in.
  EXPECT_EQ(workbench::SelectCrossing(drawing, Box::Around(centre), {}), triangles);
  drawing.Delete(triangles[2]);
  const ObjectId added = drawing.ModelSpace().AddPoint(centre);
  std::vector<ObjectId> expected = triangles;
  expected.erase(expected.begin() + 2);
  expected.push_back(added);
  EXPECT_EQ(workbench::SelectCrossing(drawing, Box::Around(centre), {}), expected);
  // This place is well within the first triangle, but farther than 0.001 from its sides, and only
  // the outline can be picked.
  EXPECT_TRUE(workbench::SelectAt(drawing, {centre.x + 0.5, centre.y + 0.5}, 0.001, {}).empty());
}

TEST_F(Fan, LayersThatAreOffOrFrozenHideAndALockedOneRefusesChanges) {
  workbench::Layer& hidden = drawing.AddLayer("关");
  drawing.SetLayer(triangles[0], hidden);
  // Moved before the layer is locked, since entities on a locked layer refuse changes.
  drawing.SetLayer(triangles[1], drawing.AddLayer("锁"));
  drawing.AddLayer("锁").SetLocked(true);
  const auto at_centre = [&] {
    return workbench::SelectCrossing(drawing, Box::Around(centre), {});
  };
  // The first pass has the layer off but not frozen, the second on but frozen. Either state alone
  // hides one triangle of six, while the locked one can still be selected.
  for (const bool frozen : {false, true}) {
    hidden.SetOn(frozen);
    hidden.SetFrozen(frozen);
    EXPECT_EQ(at_centre().size(), 5);
  }
  EXPECT_EQ(workbench::SelectOnView(drawing, {}).size(), 5);

  EXPECT_THROW(drawing.SetColor(triangles[1], 1), Error);
  EXPECT_THROW(drawing.SetElevation(triangles[1], 3), Error);
  // One locked member makes the whole call fail before anything is erased.
  EXPECT_THROW(drawing.Erase(triangles), Error);
  EXPECT_EQ(drawing.ModelSpace().Items(), triangles);  // None was erased.
  EXPECT_THROW(drawing.SetActiveLayer(hidden), Error);
}

TEST(Filter, AdmitsByTypeBlockAndVisibility) {
  Drawing drawing;
  workbench::Block& space = drawing.ModelSpace();
  const std::array<PointCoords, 4> square = {PointCoords{0, 0}, PointCoords{1, 0},
                                             PointCoords{1, 1}, PointCoords{0, 1}};
  const ObjectId three_d = space.Add3DPoly(square, true);
  const ObjectId light = space.AddLightWeightPolyline(square, true);
  const ObjectId mesh = space.Add3DMesh(2, 2, square);
  const ObjectId point = space.AddPoint({});
  const ObjectId mark = space.InsertBlock(drawing.AddBlock("Blpoint"), {});
  const ObjectId hidden = space.Add3DPoly(square, false);
  drawing.SetVisible(hidden, false);
  struct Case {
    acad::Filter filter;
    std::vector<ObjectId> admitted;
  };
  // A plain "polyline" takes 3D polylines and meshes but not the lightweight kind, which needs the
  // wildcard or its own name. Case is ignored for types and block names. An invisible entity is
  // admitted unless the filter asks for visible ones only.
  const std::vector<Case> cases = {
      {{.type = "polyline"}, {three_d, mesh, hidden}},
      {{.type = "*polyline"}, {three_d, light, mesh, hidden}},
      {{.type = "LWPOLYLINE"}, {light}},
      {{.type = "Point"}, {point}},
      {{.block_name = "BLpoint"}, {mark}},
      {{.type = "*polyline", .visible_only = true}, {three_d, light, mesh}},
  };
  for (const Case& known : cases) {
    std::vector<ObjectId> admitted;
    space.ForEach([&](ObjectId id, const workbench::Entity& entity) {
      if (workbench::Passes(entity, known.filter)) admitted.push_back(id);
    });
    EXPECT_EQ(admitted, known.admitted) << known.filter.type.value_or("block");
  }
}

TEST(Snap, TakesTheNearestPlaceThatTheModesAllow) {
  Drawing drawing;
  workbench::Block& space = drawing.ModelSpace();
  space.Add3DPoly(std::array{PointCoords{0, 0, 5}, PointCoords{10, 0, 6}, PointCoords{0, 10, 7}},
                  true);
  space.AddPoint({10.0004, 0, 9});
  space.AddCircle({20, 0, 3}, 2);
  // Lies about 0.0003 from the corner at (10,0) and 0.00014 from the point at (10.0004,0), both
  // within the reach of 0.001. So the corner is taken when only endpoints are allowed, and the
  // point once nodes are too. The result has the height of the place found.
  const PointCoords near_corner{10.0003, 0.0001};
  EXPECT_EQ(workbench::Snap(drawing, near_corner, 0.001, acad::kSnapEndpoint),
            (PointCoords{10, 0, 6}));
  EXPECT_EQ(workbench::Snap(drawing, near_corner, 0.001, acad::kSnapNode | acad::kSnapEndpoint),
            (PointCoords{10.0004, 0, 9}));
  // The centre is found from beside it, although the circle itself is 2 away.
  EXPECT_EQ(workbench::Snap(drawing, {20, 0.0005}, 0.001, acad::kSnapCentre),
            (PointCoords{20, 0, 3}));
  // With no mode allowed there is no result, however near the places are.
  EXPECT_EQ(workbench::Snap(drawing, near_corner, 0.001, 0), std::nullopt);
}

}  // namespace
}  // namespace geoplanix
