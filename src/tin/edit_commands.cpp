/*
 * Edits a triangle network that exists only as entities in the drawing. The usual path is to
 * select triangles, read them into a `DrawnNetwork`, whose `triangles` and `entities` run
 * parallel, work out the replacement in memory, then erase the old entities and draw the new ones.
 * Nothing is kept between commands, so the drawing itself is the shared state. Results are worked
 * out before anything is erased, and the layer for new triangles is looked up while the old
 * entities still exist.
 */
#include <algorithm>

#include "geometry/intersections.h"
#include "geometry/network.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/predicates.h"
#include "host/application.h"
#include "host/layers.h"
#include "host/polyline_picker.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/marker_block.h"
#include "tin/commands.h"
#include "tin/drawn_triangles.h"
#include "tin/network_edits.h"

namespace geoplanix {
namespace {

// Marks the triangles redrawn by `ConstrainSegment` and `ChangeDiagonal`; it also serves as the
// colour for the boundary layer.
constexpr int kEditedColor = 200;

/// The triangles on layers that are on and thawed, in the order of the drawing.
DrawnNetwork VisibleTriangles() {
  ScopedSelection all("dian");
  all->SelectAll(TriangleFilter());
  const acad::Document& drawing = ActiveDocument();
  std::vector<acad::ObjectId> shown;
  for (const acad::ObjectId entity : all->Items()) {
    const acad::Layer& layer = drawing.LayerOf(entity);
    // Skipping hidden layers keeps `InsPointExtend` from finding, and then replacing, a triangle
    // the user cannot see.
    if (layer.IsOn() && !layer.IsFrozen()) shown.push_back(entity);
  }
  return ReadTriangles(shown);
}

/// The point to insert, given or picked; none when the user picked nothing.
std::optional<PointCoords> AskInsertedPoint() {
  const std::string way = CommandLine().GetKeyword(
      "\r\n命令:(1)屏幕上指定点；(2)屏幕上直接选取已知点 <1>:", "1 2", acad::kAnyText);
  // An empty answer counts as the default 1. The prompt accepts free text, so other answers get
  // this far and are rejected below.
  if (way.empty() || way == "1") {
    PointCoords p =
        CommandLine().GetPoint("请在屏幕上指定插入点的位置或输入插入点的坐标:", acad::kNoEmpty);
    // A height of exactly 0 is taken to mean that none was given, so a point really at height 0 is
    // asked about too.
    if (p.z == 0) p.z = CommandLine().GetReal("请输入点的高程:", acad::kNoEmpty);
    acad::Document& drawing = ActiveDocument();
    drawing.Update(ModelSpace().InsertBlock(ExtendMarkerBlock(), p));
    return p;
  }
  if (way != "2") throw Error("请回答 1 或 2。");
  ExtendMarkerBlock();
  ScopedSelection picked("dian");
  PromptLine("请从屏幕上选取要插入的点！");
  picked->SelectOnScreen({.block_name = kMarkerBlockName});
  if (picked->Items().empty()) {
    Prompt("\r\n命令: 你没有选择点! ");
    return std::nullopt;
  }
  // When several markers are selected, the first one counts and the others are ignored.
  return ActiveDocument().Coordinates(picked->Items()[0])[0];
}

/// The vertex to delete, with the survey point's marker when it was picked; none when nothing was.
std::optional<std::pair<PointCoords, std::optional<acad::ObjectId>>> AskDeletedPoint(
    acad::SelectionSet& set) {
  const std::string way =
      AskKeyword("\r\n 删除点的方式:(1)图面直接选择点；(2)指定三角形的顶点 <1>:", "1 2", "1");
  // A point given this way has no marker, so the caller erases triangles only.
  if (way == "2") return {{CommandLine().GetPoint("请在当前图面上指定点的位置："), std::nullopt}};
  ChooseSurveyPointKind();
  set.SelectOnScreen(SurveyPointFilter());
  if (set.Items().empty()) return std::nullopt;
  const acad::ObjectId marker = set.Items().back();
  return {{ActiveDocument().Coordinates(marker)[0], marker}};
}

/// The vertex of `network` at `p` within the point tolerance, or `p` itself.
PointCoords SnapToVertex(const TinCollection& network, const PointCoords& p) {
  for (const TriangleCoords& t : network) {
    for (const PointCoords& v : t) {
      // Returning the network's own vertex, not the nearly equal `p`, gives the later plan
      // comparisons and orientation tests the coordinates the triangles really have, and its
      // height as well.
      if (SamePoint(v, p)) return v;
    }
  }
  return p;
}

/// Makes the segment from `p` to `q` an edge of the drawn network, through the vertices that
/// lie on it. False when it cannot be.
bool ConstrainSegment(PointCoords p, PointCoords q) {
  acad::Document& drawing = ActiveDocument();
  ScopedSelection set("TriangleColl");
  set->SelectByPolygon(acad::PolygonMode::kFence, std::array{p, q}, TriangleFilter());
  const DrawnNetwork along = ReadTriangles(set->Items());
  p = SnapToVertex(along.triangles, p);
  q = SnapToVertex(along.triangles, q);
  // The network's vertices on the segment split it into pieces, each forced apart.
  PointList stops{p};
  for (const TriangleCoords& t : along.triangles) {
    for (const PointCoords& v : t) {
      // Zero orientation only puts v on the endless line through p and q; the meeting test with
      // the zero-length segment v-v also requires it to lie between them. From (0,0) to (10,0), a
      // vertex at (4,0) is taken and one at (12,0) is not. The search through `stops` is needed
      // because neighbouring triangles repeat the same vertex.
      if (!EqualInPlan(v, p) && !EqualInPlan(v, q) && Orientation(p, q, v) == 0 &&
          SegmentsMeet(p, q, v, v) && std::ranges::find_if(stops, [&](const PointCoords& s) {
                                        return EqualInPlan(s, v);
                                      }) == stops.end()) {
        stops.push_back(v);
      }
    }
  }
  // Sorting starts after the first element so that p stays in front. With vertices at 7 and 4
  // along a segment of length 10, the stops become 0, 4, 7 and, once q is added, 10: three pieces.
  std::sort(stops.begin() + 1, stops.end(), [&](const PointCoords& a, const PointCoords& b) {
    return SquaredPlanDistance(a, p) < SquaredPlanDistance(b, p);
  });
  stops.push_back(q);
  for (std::size_t k = 1; k < stops.size(); ++k) {
    const PointCoords& from = stops[k - 1];
    const PointCoords& to = stops[k];
    // The selection is made afresh for each piece, because forcing the piece before may have
    // erased triangles listed in `along` and drawn others.
    set->Clear();
    set->SelectByPolygon(acad::PolygonMode::kFence, std::array{from, to}, TriangleFilter());
    const DrawnNetwork touched = ReadTriangles(set->Items());
    DrawnNetwork crossed;
    for (std::size_t n = 0; n < touched.triangles.size(); ++n) {
      if (SegmentTriangleCrossings(from, to, touched.triangles[n]).size() == 2) {
        crossed.triangles.push_back(touched.triangles[n]);
        crossed.entities.push_back(touched.entities[n]);
      }
    }
    // The piece is already an edge when some triangle has both its ends as corners.
    const bool is_edge = std::ranges::any_of(touched.triangles, [&](const TriangleCoords& t) {
      return std::ranges::count_if(t, [&](const PointCoords& v) {
               return EqualInPlan(v, from) || EqualInPlan(v, to);
             }) == 2;
    });
    // With nothing to rebuild, the piece is either an edge already or has no network edge to rely
    // on, and then the whole segment fails.
    if (crossed.triangles.empty()) {
      if (!is_edge) return false;
      continue;
    }
    const auto rebuilt = ForceEdge(crossed.triangles, from, to);
    // This is checked before erasing, so a failed piece keeps its triangles; pieces forced earlier
    // in the loop stay changed.
    if (!rebuilt) return false;
    drawing.Erase(crossed.entities);
    for (auto t = rebuilt->rbegin(); t != rebuilt->rend(); ++t) {
      drawing.Update(DrawTriangle(ModelSpace(), *t, {.color = kEditedColor}));
    }
  }
  return true;
}

}  // namespace

// Forces each segment of the chosen polylines into the network. A polyline is erased only when all
// its segments succeeded; otherwise it stays and is reported by number.
void YuSuTriangle() {
  CommandPreamble();
  Prompt("请选取地形线(多段线表示)!\r\n");
  const ClsSelectPoly lines;
  if (lines.PolyNum() == 0) return Prompt("\r\n命令：\r");
  std::vector<acad::ObjectId> done;
  // Polylines are numbered from 1, not 0.
  for (int n = 1; n <= lines.PolyNum(); ++n) {
    const PointList vertices = lines.PolyVertex(n);
    PointCoords low{99999999999, 99999999999};
    PointCoords high{0, 0};
    for (const PointCoords& v : vertices) {
      low = {std::min(low.x, v.x), std::min(low.y, v.y)};
      high = {std::max(high.x, v.x), std::max(high.y, v.y)};
    }
    // AutoCAD's fence selection depends on what the view shows, so the polyline is brought into
    // view before `ConstrainSegment` selects along it.
    if (!vertices.empty()) HostApplication().ZoomWindow(low, high);
    bool forced = vertices.size() >= 2;
    for (std::size_t k = 1; k < vertices.size(); ++k) {
      // The call stands left of `&&` so that later segments are still forced after one has failed.
      forced = ConstrainSegment(vertices[k - 1], vertices[k]) && forced;
    }
    if (forced) {
      done.push_back(lines.PolyObjID(n));
    } else {
      PromptLine("命令：第" + std::to_string(n) + "条地形线未能全部成为三角网的边，已保留在图中。");
    }
  }
  ActiveDocument().Erase(done);
}

// Removes a vertex by taking out the triangles around it and filling the hole that they leave.
void DelPointInTrangleNet() {
  CommandPreamble();
  const std::shared_ptr<acad::SelectionSet> set = NewSelectionSet("SelectJi");
  const auto picked = AskDeletedPoint(*set);
  if (!picked) return;
  const auto& [p, marker] = *picked;
  acad::Document& drawing = ActiveDocument();
  // The set may still hold the markers picked in `AskDeletedPoint`.
  set->Clear();
  // Both corners of the crossing window are p, so it shrinks to a point and catches the triangles
  // that touch it.
  set->SelectCrossing(p, p, TriangleFilter());
  const DrawnNetwork old = ReadTriangles(set->Items());
  if (old.triangles.empty()) {
    if (marker) drawing.Erase(std::span(&*marker, 1));
    // An empty selection ends quietly, even after a marker was erased; the error is for entities
    // that were found but could not be read as triangles.
    if (set->Items().empty()) return;
    throw Error("所指定的位置上没有三角形。");
  }
  // The outline of the triangles around the vertex is the ring of its neighbours. Five triangles
  // round an inner vertex give a ring of five corners, which three triangles fill.
  const TinCollection filled = FillHole(TraceNetworkBoundary(old.triangles));
  const acad::Layer& layer = drawing.LayerOf(old.entities.back());
  drawing.Erase(old.entities);
  if (marker) drawing.Erase(std::span(&*marker, 1));
  for (const TriangleCoords& t : filled) DrawTriangle(ModelSpace(), t, {.layer = &layer});
  set->Delete();
}

// Swaps diagonals pair after pair until the user selects some other number of entities than two,
// which is also the way to finish.
void ChangeDiagonal() {
  CommandPreamble();
  const std::shared_ptr<acad::SelectionSet> set = NewSelectionSet("sanjiaoWang");
  const char* request = "请从屏幕上选取相邻的两个三角形！";
  PickTriangles(*set, request);
  acad::Document& drawing = ActiveDocument();
  while (set->Items().size() == 2) {
    const acad::ObjectId picked[2] = {set->Items()[0], set->Items()[1]};
    const acad::Layer& layer = drawing.LayerOf(picked[1]);
    auto first = TinTriangle(drawing, picked[0]);
    auto second = TinTriangle(drawing, picked[1]);
    if (first && second) {
      // On success both triangles are rewritten in place: A-B-C and B-C-D, which share B-C, come
      // to share A-D. On failure the drawing is left as it was.
      if (SwapDiagonal(*first, *second)) {
        drawing.Erase(picked);
        for (const TriangleCoords& t : {*first, *second}) {
          DrawTriangle(ModelSpace(), t, {.layer = &layer, .color = kEditedColor});
        }
      } else {
        Warn("所选的两个三角形不能构成全凸的四边形，不能重组这两三角形!\r\n请另选两个三角形。");
      }
    }
    set->Clear();
    PickTriangles(*set, request);
  }
  set->Delete();
  PromptLine("命令：你选取的不是两个三角形，无法交换对角线重构三角形!");
}

void InsPointExtend() {
  CommandPreamble();
  const std::optional<PointCoords> p = AskInsertedPoint();
  if (!p) return;
  const DrawnNetwork before = VisibleTriangles();
  const auto found = ContainingTriangle(before.triangles, *p);
  if (!found) return;
  // `removed` holds indices into `before.triangles`, which therefore also pick out the matching
  // entities.
  const NetworkChange change = VertexInsertion(before.triangles, *found, *p);
  acad::Document& drawing = ActiveDocument();
  const acad::Layer& layer = drawing.LayerOf(before.entities[*found]);
  std::vector<acad::ObjectId> gone;
  for (const std::size_t k : change.removed) gone.push_back(before.entities[k]);
  // Erasing first: on a locked layer it fails before anything has changed.
  drawing.Erase(gone);
  for (const TriangleCoords& t : change.added) DrawTriangle(ModelSpace(), t, {.layer = &layer});
}

void AddTrianle() {
  CommandPreamble();
  // Snapping helps new corners fall exactly on existing vertices. The scope restores the user's
  // setting however the command ends.
  const ScopedVariable snap("OSMODE", acad::kSnapEndpoint | acad::kSnapCentre | acad::kSnapNode);
  try {
    // Cancelling a prompt is the only normal way out; finished triangles stay, and a partly given
    // one is dropped.
    while (true) {
      TriangleCoords t;
      t[0] = CommandLine().GetPoint("请指定三角形的第一个点");
      t[1] = CommandLine().GetPoint("请指定三角形的第二个点");
      t[2] = CommandLine().GetPoint("请指定三角形的第三个点");
      DrawTriangle(ModelSpace(), t);
    }
  } catch (const acad::Cancelled&) {
  }
}

// Joins two separate networks by filling the gap between their outlines, then improving the edges
// along the seams.
void CoalitionTriangleNet() {
  CommandPreamble();
  ScopedSelection set("fanwei");
  PickTriangles(*set, "请从屏幕上选取两个不相接的三角网！");
  if (set->Items().empty()) return;
  const DrawnNetwork picked = ReadTriangles(set->Items());
  if (picked.triangles.empty()) throw Error("所选的对象中没有三角形。");
  acad::Document& drawing = ActiveDocument();
  const acad::Layer& layer = drawing.LayerOf(picked.entities.back());
  const PointList first = TraceNetworkBoundary(picked.triangles);
  TinCollection rest;
  {
    const Polygon outline(first);
    for (const TriangleCoords& t : picked.triangles) {
      // Tracing yields one outline, so triangles outside it must belong to the other network. The
      // centroid is tested because it lies inside its triangle, while corners may lie on an
      // outline.
      if (!outline.Contains(Centroid(t))) rest.push_back(t);
    }
  }
  if (rest.empty()) {
    return Warn(
        "选取的三角网可能在某处只有一点和另一部份相；\r\n"
        "或是本身是一完整的三角网,不能找到一个不重合的边界。\r\n"
        "以上两种情况无法进行合并，请另外进行选取。");
  }
  const PointList second = TraceNetworkBoundary(rest);
  TinCollection joined = picked.triangles;
  const TinCollection gap = GapBetween(first, second);
  joined.insert(joined.end(), gap.begin(), gap.end());
  FlippableNetwork flippable(std::move(joined));
  for (const PointList* outline : {&first, &second}) {
    // An outline repeats its first point at the end, so A, B, C, A gives the sides A-B, B-C and
    // C-A. These are the edges where old triangles meet the filling.
    for (std::size_t k = 1; k < outline->size(); ++k) {
      flippable.Legalize((*outline)[k - 1], (*outline)[k]);
    }
  }
  const TinCollection whole = std::move(flippable).Take();
  drawing.Erase(picked.entities);
  for (const TriangleCoords& t : whole) DrawTriangle(ModelSpace(), t, {.layer = &layer});
}

void TriNetBoundary() {
  CommandPreamble();
  ScopedSelection set("fanwei");
  PickTriangles(*set);
  if (set->Items().empty()) return;
  const TinCollection network = ReadTriangles(set->Items()).triangles;
  if (network.empty()) throw Error("所选的对象中没有三角形。");
  PointList outline = TraceNetworkBoundary(network);
  // The closing repeat of the first point is dropped, since the polyline is added as closed.
  outline.pop_back();
  PrepareLayer("边界", kEditedColor);
  ModelSpace().Add3DPoly(outline, true);
}

}  // namespace geoplanix
