/*
 * Computes cut and fill between two surveys of one ground. Each network is picked in the drawing
 * or read from a file, then prepared for the overlay, which draws the pieces on the cut and fill
 * layers and writes them to a listing. Both networks are complete before the listing is created,
 * and its name depends on where they came from.
 */
#include <chrono>
#include <thread>

#include "host/application.h"
#include "host/data_files.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "surface/commands.h"
#include "surface/volume_listing.h"
#include "text/numbers.h"
#include "tin/drawn_triangles.h"
#include "tin/tin_file.h"

namespace geoplanix {
namespace {

/// How one survey's network is asked for.
struct PeriodRequest {
  const char* prompt;
  // The answer taken as the usual one; it has to match the number shown in angle brackets in
  // `prompt`.
  const char* usual;
  const char* set_name;
  const char* pick_request;
  bool zoom_first;
};

constexpr PeriodRequest kFirstPeriod{"\r\n第一期三角网:(1)图面直接选择；(2)读入三角网文件 <2>", "2",
                                     "yiqisjw", "请从屏幕上选取一期三角网！", true};
constexpr PeriodRequest kSecondPeriod{"\r\n第二期三角网:(1)图面直接选择；(2)读入三角网文件 <1>",
                                      "1", "erqisjw", "请从屏幕上选取二期三角网！", false};

// Works out the extent and the degenerate flag once for each triangle, as the overlay may consult
// them for many pairs. The order of the network is kept.
std::vector<PeriodTriangle> Prepared(const TinCollection& network) {
  std::vector<PeriodTriangle> triangles;
  triangles.reserve(network.size());
  for (const TriangleCoords& triangle : network) triangles.push_back(MakePeriodTriangle(triangle));
  return triangles;
}

/// Replaces `file_name` when the network comes from a file.
std::vector<PeriodTriangle> AskNetwork(const PeriodRequest& request, std::string& file_name) {
  // A network picked on screen leaves `file_name` as it was, so a name set by the earlier request
  // survives.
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

}  // namespace

void GC_DTM_TiJi() {
  CommandPreamble();
  // Shared by both requests: when both networks come from files the second name wins, and it stays
  // empty when both are picked. A second network read from b.dat puts the listing in
  // b.dat_FLW.dat.
  std::string file_name;
  const std::vector<PeriodTriangle> first = AskNetwork(kFirstPeriod, file_name);
  const std::vector<PeriodTriangle> second = AskNetwork(kSecondPeriod, file_name);
  acad::Layer& cut = ColoredLayer("挖方", 190);
  acad::Layer& fill = ColoredLayer("填方", 8);
  const std::string path =
      file_name.empty() ? "c:\\Geoplanix\\FangLiangBiao.dat" : file_name + "_FLW.dat";
  ItemWriter listing = CreateDataFile(path);
  const auto start = std::chrono::steady_clock::now();
  // The thread count may be 0 where the system cannot tell; the pipeline then still starts one
  // worker besides its writing thread. The call also commits the listing, so nothing more may be
  // written to it afterwards.
  const VolumeTotals totals = DrawAndListPieces(first, second, {ModelSpace(), cut, fill, listing},
                                                std::thread::hardware_concurrency());
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ZoomApplication().ZoomExtents();
  // Rounded for this message only; the listing was given the totals unrounded. The time shown
  // leaves out the prompts and the reading of the networks.
  Prompt("挖方量：" + PlainText(RoundToDecimals(totals.cut, 2)) + ";填方量：" +
         PlainText(RoundToDecimals(totals.fill, 2)) + "\r\n工程量清单详见文件：" + path + "; 耗时" +
         ElapsedText(elapsed));
}

}  // namespace geoplanix
