/*
 * Three interactive commands read triangles picked in the drawing, work on them in memory and draw
 * the result as new entities. One swaps the diagonal of two neighbouring triangles, again and
 * again; one draws the outline of a network; one fills the gap between two separate networks.
 * Where entities are replaced, the old ones are erased only once their successors are computed.
 */
#include "geometry/network.h"
#include "geometry/network_clipping.h"
#include "host/application.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "tin/commands.h"
#include "tin/drawn_triangles.h"
#include "tin/network_edits.h"

namespace geoplanix {

void ChangeDiagonal() {
  CommandPreamble();
  const std::shared_ptr<acad::SelectionSet> set = NewSelectionSet("sanjiaoWang");
  const char* request = "请从屏幕上选取相邻的两个三角形！";
  PickTriangles(*set, request);
  acad::Document& drawing = ActiveDocument();
  // A pick of any other count, an empty one included, ends the command. Two entities that are not
  // both triangles change nothing, and the prompt comes again.
  while (set->Items().size() == 2) {
    const acad::ObjectId picked[2] = {set->Items()[0], set->Items()[1]};
    const acad::Layer& layer = drawing.LayerOf(picked[1]);
    auto first = TinTriangle(drawing, picked[0]);
    auto second = TinTriangle(drawing, picked[1]);
    if (first && second) {
      // Rewrites both triangles in place, so the drawing is touched only after it succeeds.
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

void TriNetBoundary() {
  CommandPreamble();
  ScopedSelection set("fanwei");
  PickTriangles(*set);
  if (set->Items().empty()) return;
  const TinCollection network = ReadTriangles(set->Items()).triangles;
  if (network.empty()) throw Error("所选的对象中没有三角形。");
  PointList outline = TraceNetworkBoundary(network);
  // The traced outline repeats its first point at the end; the repeat is dropped here.
  outline.pop_back();
  PrepareLayer("边界", kEditedColor);
  ModelSpace().Add3DPoly(outline, true);
}

void CoalitionTriangleNet() {
  CommandPreamble();
  ScopedSelection set("fanwei");
  PickTriangles(*set, "请从屏幕上选取两个不相接的三角网！");
  if (set->Items().empty()) return;
  const DrawnNetwork picked = ReadTriangles(set->Items());
  if (picked.triangles.empty()) throw Error("所选的对象中没有三角形。");
  acad::Document& drawing = ActiveDocument();
  const acad::Layer& layer = drawing.LayerOf(picked.entities.back());
  // All on the last one's layer, with colour by layer.
  const auto redraw = [&](const TinCollection& whole) {
    drawing.Erase(picked.entities);
    for (const TriangleCoords& t : whole) DrawTriangle(ModelSpace(), t, {.layer = &layer});
  };
  const PointList first = TraceNetworkBoundary(picked.triangles);
  TinCollection rest = picked.triangles;
  // Triangles left outside the first outline form the second network. The full set stays in
  // `picked`, as both outcomes below draw from it.
  RemoveTrianglesInPolygon(rest, first);
  if (rest.empty()) {
    Warn(
        "选取的三角网可能在某处只有一点和另一部份相；\r\n"
        "或是本身是一完整的三角网,不能找到一个不重合的边界。\r\n"
        "以上两种情况无法进行合并，请另外进行选取。");
    return redraw(picked.triangles);
  }
  const PointList second = TraceNetworkBoundary(rest);
  TinCollection joined = picked.triangles;
  const TinCollection gap = GapBetween(first, second);
  joined.insert(joined.end(), gap.begin(), gap.end());
  FlippableNetwork flippable(std::move(joined));
  for (const PointList* outline : {&first, &second}) {
    for (std::size_t k = 1; k < outline->size(); ++k) {
      // Outline edges bordered one network only; the filled gap now gives them a second triangle
      // to be tested against.
      flippable.Legalize((*outline)[k - 1], (*outline)[k]);
    }
  }
  redraw(std::move(flippable).Take());
}

}  // namespace geoplanix
