/*
 * Three commands edit the terrain triangles of the open drawing, by inserting a vertex, deleting a
 * vertex or drawing triangles corner by corner. The first two read entities into a DrawnNetwork,
 * whose triangles and entities share one index, and have VertexInsertion or VertexDeletion work
 * out a NetworkChange. They then erase the entities it marks as removed and draw the added
 * triangles.
 */
#include "host/application.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "points/marker_block.h"
#include "tin/commands.h"
#include "tin/drawn_triangles.h"
#include "tin/network_edits.h"

namespace geoplanix {
namespace {

/// The triangles on layers that are on and thawed, in the order of the drawing.
DrawnNetwork VisibleTriangles() {
  ScopedSelection all("dian");
  all->SelectAll(TriangleFilter());
  const acad::Document& drawing = ActiveDocument();
  std::vector<acad::ObjectId> shown;
  for (const acad::ObjectId entity : all->Items()) {
    const acad::Layer& layer = drawing.LayerOf(entity);
    if (layer.IsOn() && !layer.IsFrozen()) shown.push_back(entity);
  }
  return ReadTriangles(shown);
}

/// The point to insert, given or picked; none when the user picked nothing.
std::optional<PointCoords> AskInsertedPoint() {
  // kAnyText lets answers other than 1 and 2 through, so that the test further down can refuse
  // them in its own words. Enter alone counts as 1.
  const std::string way = CommandLine().GetKeyword(
      "\r\n命令:(1)屏幕上指定点；(2)屏幕上直接选取已知点 <1>:", "1 2", acad::kAnyText);
  if (way.empty() || way == "1") {
    PointCoords p =
        CommandLine().GetPoint("请在屏幕上指定插入点的位置或输入插入点的坐标:", acad::kNoEmpty);
    // An elevation of exactly 0 is taken as not given; 0 is still accepted as the answer. This
    // precedes the marker, which is inserted at p itself.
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
  return ActiveDocument().Coordinates(picked->Items()[0])[0];
}

/// The vertex to delete, with the survey point's marker when it was picked; none when nothing was.
std::optional<std::pair<PointCoords, std::optional<acad::ObjectId>>> AskDeletedPoint(
    std::string_view way, acad::SelectionSet& set) {
  if (way == "2") return {{CommandLine().GetPoint("请在当前图面上指定点的位置："), std::nullopt}};
  ChooseSurveyPointKind();
  set.SelectOnScreen(SurveyPointFilter());
  if (set.Items().empty()) return std::nullopt;
  const acad::ObjectId marker = set.Items().back();
  return {{ActiveDocument().Coordinates(marker)[0], marker}};
}

}  // namespace

void InsPointExtend() {
  CommandPreamble();
  const std::optional<PointCoords> p = AskInsertedPoint();
  if (!p) return;
  const DrawnNetwork before = VisibleTriangles();
  const auto found = ContainingTriangle(before.triangles, *p);
  if (!found) return;
  const NetworkChange change = VertexInsertion(before.triangles, *found, *p);
  acad::Document& drawing = ActiveDocument();
  const acad::Layer& layer = drawing.LayerOf(before.entities[*found]);
  // What the insertion took out goes, and so does the rest of the split triangle's layer, which
  // is drawn again, in the network's order, with colour by layer. Other layers keep theirs.
  std::vector<bool> removed(before.triangles.size(), false);
  // Say triangles 0 to 2 are on layer A, 3 is on B, and the point splits 1 alone: gone gets
  // entities 0, 1 and 2, drawn gets triangles 0 and 2 and then the added ones, and 3 stays
  // untouched.
  for (const std::size_t k : change.removed) removed[k] = true;
  std::vector<acad::ObjectId> gone;
  TinCollection drawn;
  for (std::size_t k = 0; k < before.triangles.size(); ++k) {
    if (removed[k]) {
      gone.push_back(before.entities[k]);
    } else if (drawing.LayerOf(before.entities[k]).Name() == layer.Name()) {
      gone.push_back(before.entities[k]);
      drawn.push_back(before.triangles[k]);
    }
  }
  drawn.insert(drawn.end(), change.added.begin(), change.added.end());
  // Erasing first: on a locked layer it fails before anything has changed.
  drawing.Erase(gone);
  for (const TriangleCoords& t : drawn) DrawTriangle(ModelSpace(), t, {.layer = &layer});
}

void DelPointInTrangleNet() {
  CommandPreamble();
  const std::string way =
      AskKeyword("\r\n 删除点的方式:(1)图面直接选择点；(2)指定三角形的顶点 <1>:", "1 2", "1");
  const std::shared_ptr<acad::SelectionSet> set = NewSelectionSet("SelectJi");
  const auto picked = AskDeletedPoint(way, *set);
  if (!picked) return;
  const auto& [p, marker] = *picked;
  acad::Document& drawing = ActiveDocument();
  // The set may still hold the survey points picked above, while ReadTriangles and the emptiness
  // test below want triangles alone. Both corners of the crossing window are p, which shrinks it
  // to that point.
  set->Clear();
  set->SelectCrossing(p, p, TriangleFilter());
  const DrawnNetwork old = ReadTriangles(set->Items());
  // A picked marker goes even where no triangle is found. An empty set then ends the command
  // quietly, while entities that gave no triangle are an error.
  if (old.triangles.empty()) {
    if (marker) drawing.Erase(std::span(&*marker, 1));
    if (set->Items().empty()) return;
    throw Error("所指定的位置上没有三角形。");
  }
  const NetworkChange change = VertexDeletion(old.triangles, p);
  if (change.removed.empty())
    throw Error("所指定位置周围的三角形不能重新构成三角网，三角网未改动。");
  // All new triangles go to the layer of the last one read. It is looked up now because that
  // entity may be among those erased next.
  const acad::Layer& layer = drawing.LayerOf(old.entities.back());
  std::vector<acad::ObjectId> gone;
  for (const std::size_t k : change.removed) gone.push_back(old.entities[k]);
  drawing.Erase(gone);
  if (marker) drawing.Erase(std::span(&*marker, 1));
  for (const TriangleCoords& t : change.added) DrawTriangle(ModelSpace(), t, {.layer = &layer});
  set->Delete();
}

void AddTrianle() {
  CommandPreamble();
  const ScopedVariable snap("OSMODE", acad::kSnapEndpoint | acad::kSnapCentre | acad::kSnapNode);
  // Only an exception leaves the loop. Escape at any corner drops the unfinished triangle and
  // keeps those already drawn.
  try {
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

}  // namespace geoplanix
