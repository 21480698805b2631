/*
 * Divides the drawn network along a picked polyline. The triangles that a fence along the boundary
 * meets are read into pieces, cut in memory, and only then exchanged in the drawing: the cut ones
 * are erased and the new ones drawn on the layers of their originals. When the boundary closes,
 * the same selection set is used again to offer the triangles inside it for export and erasure.
 */
#include "geometry/polygon.h"
#include "host/application.h"
#include "host/data_files.h"
#include "host/polyline_picker.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "tin/commands.h"
#include "tin/division.h"
#include "tin/drawn_triangles.h"
#include "tin/tin_file.h"

namespace geoplanix {
namespace {

/// Hides an entity for as long as it lives.
class HiddenEntity {
 public:
  explicit HiddenEntity(acad::ObjectId entity) : entity_(entity) {
    ActiveDocument().SetVisible(entity_, false);
  }
  // A copy would show the entity again as soon as it was destroyed, while the first still means to
  // hide it.
  HiddenEntity(const HiddenEntity&) = delete;
  HiddenEntity& operator=(const HiddenEntity&) = delete;
  // An exception that left a destructor would end the program, so a failure to show the entity
  // again is dropped.
  ~HiddenEntity() {
    try {
      ActiveDocument().SetVisible(entity_, true);
    } catch (...) {
    }
  }

 private:
  acad::ObjectId entity_;
};

/// Offers to write the triangles inside the closed `outline` to a file and to erase them.
void ExportInside(acad::SelectionSet& set, const PointList& outline) {
  if (!Confirm("程序发现分界线是一闭合区域，是否将该区域内三角形写入文件中?\r\n"
               "以后再将三角网读入图形中，以便更好进行下一步操作。",
               "AutoCAD 提醒")) {
    return;
  }
  // The set still holds what the fence selected.
  set.Clear();
  set.SelectByPolygon(acad::PolygonMode::kCrossing, outline, TriangleFilter());
  if (set.Items().empty()) return Warn("已选取 0 个三角形，没有数据能写入文件。");
  const std::string path = ShowSaveFileDialog("请指定写入三角网的文件名：");
  DrawnNetwork inside = ReadTriangles(set.Items());
  const Polygon polygon(outline);
  std::vector<acad::ObjectId> written;
  TinCollection triangles;
  for (std::size_t k = 0; k < inside.triangles.size(); ++k) {
    // A crossing selection also takes triangles that reach in from outside the outline, so the
    // centroid decides which belong.
    if (!polygon.Contains(Centroid(inside.triangles[k]))) continue;
    triangles.push_back(inside.triangles[k]);
    written.push_back(inside.entities[k]);
  }
  // Writing comes before the offer to erase, so that an exception here leaves the triangles in the
  // drawing.
  WriteTinFile(CreateDataFile(path), triangles);
  const std::string count = std::to_string(triangles.size());
  Prompt("\r\n命令:共有" + count + "个三角形写入文件中.\r\n");
  if (Confirm("共有" + count +
                  "个三角形写入文件中,是否要将其在当前图形中删除  \r\n删除单击 确定 \r\n"
                  "保留单击 取消 ",
              "AutoCAD 消息", platform::Icon::kInformation)) {
    ActiveDocument().Erase(written);
  }
}

}  // namespace

void DivisionTriangleNet() {
  CommandPreamble();
  ScopedSelection set("JiaoHuan");
  Prompt("请选取分割的边界线(多段线表示)!\r\n");
  const ClsSelectPoly picked;
  if (picked.PolyNum() == 0) return Prompt("\r\n命令：\r");
  const PointList boundary = picked.PolyVertex(1);
  if (boundary.empty()) throw Error("所选的边界线不是多段线。");
  const HiddenEntity hidden(picked.PolyObjID(1));
  PointCoords low{99999999999, 99999999999};
  PointCoords high{0, 0};
  for (const PointCoords& v : boundary) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y)};
  }
  HostApplication().ZoomWindow(low, high);
  // AutoCAD finds by fence only what is in view, so this has to follow the zoom.
  set->SelectByPolygon(acad::PolygonMode::kFence, boundary, TriangleFilter());
  const DrawnNetwork along = ReadTriangles(set->Items());
  acad::Document& drawing = ActiveDocument();
  std::vector<Piece> given;
  for (std::size_t k = 0; k < along.triangles.size(); ++k) {
    // The position k becomes the piece's origin, which later finds the entity and layer in
    // `along`.
    given.push_back({along.triangles[k], drawing.Color(along.entities[k]), k});
  }
  // All is worked out before the drawing changes.
  const Division division = DivideAlong(given, boundary);
  // Looked up while the entities to be cut still exist, since the new pieces need their layers
  // after the erasure.
  std::vector<const acad::Layer*> layers;
  for (const acad::ObjectId entity : along.entities) layers.push_back(&drawing.LayerOf(entity));
  std::vector<acad::ObjectId> cut;
  for (const std::size_t k : division.cut) cut.push_back(along.entities[k]);
  drawing.Erase(cut);
  for (const Piece& piece : division.pieces) {
    // A given triangle that was not cut is still in the drawing, and drawing it would double it.
    if (!piece.made) continue;
    drawing.Update(DrawTriangle(ModelSpace(), piece.triangle,
                                {.layer = layers[piece.origin], .color = piece.color}));
  }
  // A single vertex would equal itself, hence the test of the size.
  if (boundary.size() > 1 && EqualInPlan(boundary.front(), boundary.back())) {
    ExportInside(*set, boundary);
  }
}

}  // namespace geoplanix
