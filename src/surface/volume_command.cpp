#include <chrono>

#include "geometry/spatial_index.h"
#include "host/application.h"
#include "host/data_files.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "surface/commands.h"
#include "surface/overlay.h"
#include "text/numbers.h"
#include "tin/drawn_triangles.h"
#include "tin/tin_file.h"

namespace geoplanix {
namespace {

/// How one survey's network is asked for.
struct PeriodRequest {
  const char* prompt;
  const char* usual;
  const char* set_name;
  const char* pick_request;
  bool zoom_first;
};

constexpr PeriodRequest kFirstPeriod{"\r\n第一期三角网:(1)图面直接选择；(2)读入三角网文件 <2>", "2",
                                     "yiqisjw", "请从屏幕上选取一期三角网！", true};
constexpr PeriodRequest kSecondPeriod{"\r\n第二期三角网:(1)图面直接选择；(2)读入三角网文件 <1>",
                                      "1", "erqisjw", "请从屏幕上选取二期三角网！", false};

std::vector<PeriodTriangle> Prepared(const TinCollection& network) {
  std::vector<PeriodTriangle> triangles;
  triangles.reserve(network.size());
  for (const TriangleCoords& triangle : network) triangles.push_back(MakePeriodTriangle(triangle));
  return triangles;
}

/// Replaces `file_name` when the network comes from a file.
std::vector<PeriodTriangle> AskNetwork(const PeriodRequest& request, std::string& file_name) {
  if (AskKeyword(request.prompt, "1 2", request.usual) == "1") {
    const ScopedSelection set(request.set_name);
    if (request.zoom_first) ZoomApplication().ZoomExtents();
    PickTriangles(*set, request.pick_request);
    return Prepared(ReadTriangles(set->Items()).triangles);
  }
  file_name = ShowOpenFileDialog("请输入文件名");
  ItemReader file = OpenDataFile(file_name);
  const TinCollection network = ReadTinFile(std::move(file));
  if (network.empty()) throw ContentError(file_name, 1, "文件中没有三角形");
  return Prepared(network);
}

struct Totals {
  double cut = 0;
  double fill = 0;
  std::uint64_t pieces = 0;
};

class VolumeListing {
 public:
  VolumeListing(const std::string& path, acad::Layer& cut, acad::Layer& fill)
      : file_(CreateDataFile(path)), cut_(cut), fill_(fill), space_(ModelSpace()) {}

  void Add(const VolumePiece& piece) {
    (piece.cut ? totals_.cut : totals_.fill) += piece.volume;
    std::array<PointCoords, 3> plan;
    for (std::size_t k = 0; k < 3; ++k) plan[k] = {piece.corners[k].x, piece.corners[k].y};
    space_.Add3DPoly(plan, true, {.layer = piece.cut ? &cut_ : &fill_});
    file_.WriteItems("三角形编号:", ++totals_.pieces);
    for (std::size_t k = 0; k < 3; ++k) {
      const PieceCorner& c = piece.corners[k];
      file_.WriteItems(k + 1, c.x, c.y, c.z1, c.z2);
    }
    if (piece.cut) {
      file_.WriteItems("挖方：", piece.volume, "填方:  0.00");
    } else {
      file_.WriteItems("挖方：0.00", "填方:", piece.volume);
    }
  }

  const Totals& Finish() {
    file_.WriteItems("*********************工程量汇总*************************");
    file_.WriteItems("挖方总量:", totals_.cut, "填方总量:", totals_.fill);
    file_.Commit();
    return totals_;
  }

 private:
  ItemWriter file_;
  acad::Layer& cut_;
  acad::Layer& fill_;
  acad::Block& space_;
  Totals totals_;
};

}  // namespace

void GC_DTM_TiJi() {
  CommandPreamble();
  std::string file_name;
  const std::vector<PeriodTriangle> first = AskNetwork(kFirstPeriod, file_name);
  const std::vector<PeriodTriangle> second = AskNetwork(kSecondPeriod, file_name);
  acad::Layer& cut = ColoredLayer("挖方", 190);
  acad::Layer& fill = ColoredLayer("填方", 8);
  const std::string path =
      file_name.empty() ? "c:\\Geoplanix\\FangLiangBiao.dat" : file_name + "_FLW.dat";
  VolumeListing listing(path, cut, fill);
  const auto start = std::chrono::steady_clock::now();

  // Only triangles whose extents meet can overlap; the second's are found in reading order.
  const SpatialIndex index = SpatialIndex::Of(second, [](const auto& t) { return t.extent; });
  for (const PeriodTriangle& t1 : first) {
    for (const std::uint32_t j : index.Meeting(t1.extent)) {
      for (const VolumePiece& piece : OverlayPair(t1, second[j])) listing.Add(piece);
    }
  }
  const Totals& totals = listing.Finish();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ZoomApplication().ZoomExtents();
  Prompt("挖方量：" + PlainText(RoundToDecimals(totals.cut, 2)) + ";填方量：" +
         PlainText(RoundToDecimals(totals.fill, 2)) + "\r\n工程量清单详见文件：" + path + "; 耗时" +
         ElapsedText(elapsed));
}

}  // namespace geoplanix
