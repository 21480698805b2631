/*
 * Runs a command case with its full working script, then again with one reply given up at a time,
 * and checks what the spoiled run leaves behind. A fixture function prepares a new job with
 * drawing and files, and the grouped lists of cases tie it to a command, its replies in the order
 * they are asked, and the leftovers its rules allow. The test compares three pictures: the job
 * before the spoiled run, a job after the working run, and the job after the spoiled one.
 * Coordinates in the replies aim at things the fixtures draw, so the two must be changed together.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

#include "road/roads.h"
#include "robustness/bad_answers.h"
#include "support/ground.h"
#include "surface/networks.h"
#include "tin/tin_file.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix {
namespace {

using test::GivingUp;
using test::Picked;
using test::Reply;
using test::Usage;

// Answers that several commands share.
const Reply kBlockKind{"click CommandButton1"};
// Goes before kBlockKind in the `point_kind` lists; cases such as GC_DelPoint, which are not asked
// for the option, take kBlockKind alone.
const Reply kPointOption{"click OptionButton2"};
// Three replies, so a case that ends in kScales gets six spoiled runs from them: Escape and Enter
// at each of the three.
const std::vector<Reply> kScales = {
    {"fmHuiDuanMian_HenBiLi=500"}, {"fmHuiDuanMian_ZongBiLi=100"}, {"click CommandButton2"}};

// The batch commands write their sections whether or not the drawing settings are confirmed.
const std::string kSectionFile = "data/SectionDataFile.dat";

/// Survey markers at x = 1 ... 9 on y = 5, in two overlapping boxes round x = 1 to 4 and 3 to 6,
/// with an old output of each file that a command may write.
void MarkedSite(test::Job& job) {
  // The box sides stand halfway between markers: the first holds x = 1 to 4, the second 3 to 6, so
  // 3 and 4 are in both and 7 to 9 in neither. The picks at 0.5,5 and 6.5,5 hit the outer left and
  // right sides.
  workbench::Drawing& drawing = job.Drawing();
  const acad::Block& marker = drawing.AddBlock("Blpoint");
  for (int x = 1; x <= 9; ++x) drawing.ModelSpace().InsertBlock(marker, {double(x), 5, x * 1.5});
  // A point that is no marker, at x = 2 inside the first box and outside the second, which begins
  // at 2.5.
  drawing.ModelSpace().AddPoint({2, 5.5, 0});
  job.Run(test::Pline({{0.5, 4}, {4.5, 4}, {4.5, 6}, {0.5, 6}}, true) +
          test::Pline({{2.5, 3}, {6.5, 3}, {6.5, 7}, {2.5, 7}}, true) + "layer 0\n");
  // The three records lie on the markers at x = 2, 3 and 6 but at other heights: 12.5, 13 and 16
  // against 3, 4.5 and 9. Names come quoted and plain, the second field filled and empty.
  job.Write("src.dat", "\"P2\",路边,2,5,12.5\r\n3,,3,5,13\r\n\"P6\",,6,5,16\r\n");
  // With old contents in place, a file that a spoiled run has emptied or half written differs from
  // one it never touched.
  for (const char* name : {"in.dat", "out.dat"}) job.Write(name, "old\r\n");
  drawing.SetVariable("PDMODE", 3);
  drawing.SetVariable("PDSIZE", 0.2);
}

void SurveyFile(test::Job& job) {
  // The records vary in form: a plain number, a quoted Chinese name with a second field, a number
  // with leading zeros, a height of four decimals and one below zero.
  job.Write("site.dat",
            "1,,100,200,12.3456\r\n\"控制点\",K1,110,205,-2.25\r\n007,,120,190,0.5\r\n");
  job.Drawing().SetVariable("PDMODE", 3);
}

void StructureLine(test::Job& job) {
  // All three points are 2 from the square drawn below: (5, 12) outside its top side, (5, 8)
  // inside the same side, (12, 5) outside the right one. The pick at 0,5 takes the square by its
  // left side.
  job.Write("b.dat", "\"A1\",,5,12,1\r\n12,K,5,8,2\r\n\"北角\",,12,5,3\r\n");
  job.Write("b.dat_pian", "old\r\n");
  job.Run(test::Pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
}

/// Contours at every metre of a plane, and a centreline across them.
void ContourSite(test::Job& job) {
  workbench::Drawing& drawing = job.Drawing();
  // The plane is 100 + 0.1 x + 0.05 y. Level 100, for example, runs from (-100, 200) to (300,
  // -600) and so passes through (0, 0). The 51 levels from 90 to 140 cover the centreline, which
  // starts at 102.5, bends at 113 and ends at 122.5.
  for (int level = 90; level <= 140; ++level) {
    const PointList line{{-100, (level - 90) / 0.05}, {300, (level - 130) / 0.05}};
    // The two vertices carry no height here; a lightweight polyline has one elevation for the
    // whole line, which is set after it is added.
    drawing.SetElevation(drawing.ModelSpace().AddLightWeightPolyline(line, false), level);
  }
  // The same path as kSectionFile. Cases that do not list it in their allowance must leave it as
  // it is here or as their working run writes it.
  job.Write("data/SectionDataFile.dat", "old\r\n");
  job.Run(test::Pline({{0, 50}, {100, 60}, {200, 50}}));
}

void ContourSiteWithBoundary(test::Job& job) {
  // The rectangle encloses the whole centreline, and its right side at x = 210 is where the
  // boundary case picks it, at 210,50.
  ContourSite(job);
  job.Run(test::Pline({{-10, 20}, {210, 20}, {210, 90}, {-10, 90}}, true));
}

/// Survey points on a grid, and a centreline over them.
void PointSite(test::Job& job) {
  for (const PointCoords& p : test::GridPoints(40, 2, {-20, 20})) {
    job.Drawing().ModelSpace().AddPoint(p);
  }
  job.Write("data/SectionDataFile.dat", "old\r\n");
  job.Run(test::Pline({{0, 50}, {60, 50}}));
}

/// The boundary given open.
void PointSiteWithBoundary(test::Job& job) {
  // The side at x = -10 is the one left out, and the pick at 30,25 is on the lower side. The
  // centreline of PointSite runs on to x = 60, 10 beyond the boundary's right side at x = 50.
  PointSite(job);
  job.Run(test::Pline({{-10, 25}, {50, 25}, {50, 90}, {-10, 90}}));
}

// The pick at 5,0 is on the line of layer 道路, while B is the layer named last; a command that
// acted on the latest layer instead of the picked one would take the wrong line.
void Layers(test::Job& job) { job.Run("layer 道路\npline 0,0 10,0\nlayer B\npline 0,5 10,5\n"); }

void RoadFile(test::Job& job) {
  job.Write("road.dat", test::kExampleRoadFile);
  // LianXuTwoRuns lists this file in its allowance and LianXu does not, so the same command is
  // held to a stricter result when its script has a single run of stations.
  job.Write("data/HighWayDtaa.dat", "old\r\n");
}

// Gives heights that can be checked by hand: 99.5 at (5, 5), 100 at (20, 10), 104 at (40, 0) and
// 92 at (0, 40).
double Slope(double east, double north) { return 100 + 0.1 * east - 0.2 * north; }

/// Triangles of sloping ground on layer TIN, and a second survey of level ground on layer 二期,
/// with old outputs of each file that a command may write.
void TriangleSite(test::Job& job) {
  job.Run("layer TIN\n");
  job.Draw(test::GridNetwork(4, 10, {}, Slope, 9));
  job.Run("layer 二期\n");
  // Level 97 cuts through the sloping ground, which is at 100 in the corner (0, 0) and at 92.8 at
  // (0, 36). The two surveys thus have ground above and below each other.
  job.Draw(test::GridNetwork(
      3, 12, {}, [](double, double) { return 97.0; }, 5));
  job.Run("layer 0\n");
  // The heights written are 100 and 98.75, which is 0.5 above the slope and 1.25 below it, a
  // difference of either sign.
  job.WritePoints("chk.dat", {{5, 5, Slope(5, 5) + 0.5}, {20, 10, Slope(20, 10) - 1.25}});
  for (const char* name :
       {"chk.cel", "net.sjw", "data/FangLiangBiao.dat", "data/BiaoMianJiBiao.dat"}) {
    job.Write(name, "old\r\n");
  }
}

void NetworkFiles(test::Job& job) {
  WriteTinFile({job.Path("one.sjw").string(), CodePage::kUtf8},
               test::GridNetwork(2, 10, {}, Slope, 3));
  // A single level triangle at 99 over ground that Slope puts at 102 in the corner (20, 0) and 96
  // in (0, 20), so these surfaces cross as well.
  WriteTinFile({job.Path("two.sjw").string(), CodePage::kUtf8},
               TinCollection{{{{0, 0, 99}, {20, 0, 99}, {0, 20, 99}}}});
  job.Write("two.sjw_FLW.dat", "old\r\n");
}

/// Two 3D contours and a flat polyline across them.
void Contours(test::Job& job) {
  for (const auto& [north, elevation] : {std::pair(0.0, 120.0), std::pair(10.0, 125.0)}) {
    const PointList line{{0, north, elevation}, {50, north, elevation}, {100, north, elevation}};
    job.Drawing().ModelSpace().Add3DPoly(line, false);
  }
  // At y = 20 the line is still within the window -1,-1 101,21, which takes in the two 3D lines
  // too.
  job.Run("pline 0,20 100,20\n");
  job.Write("vertices.dat", "old\r\n");
}

void SurveyPoints(test::Job& job) {
  // Four corners of a rectangle and its middle. Any triangulation that uses all five points has
  // four triangles, meeting in the middle one.
  for (const PointCoords& p :
       PointList{{0, 0, 10}, {100, 0, 20}, {100, 50, 30}, {0, 50, 40}, {50, 25, 25}}) {
    job.Drawing().ModelSpace().AddPoint(p);
  }
}

void SurveyFileForNetwork(test::Job& job) {
  job.WritePoints("survey.dat", test::RandomPoints(60, 100, 11));
}

/// Snapping to midpoints, which the command that adds triangles changes and puts back.
void Snapping(test::Job& job) { job.Drawing().SetVariable("OSMODE", 2); }

/// Two triangles of a square, cut by the diagonal from (10, 0) to (0, 10).
void Square(test::Job& job) {
  // Both triangles have the side through (5, 5), so ChangeDiagonal picks there twice to get the
  // pair. Its second selection, at 5,0, touches the lower side, which belongs to the first
  // triangle alone.
  job.Draw({{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}}, {{{10, 0, 2}, {10, 10, 4}, {0, 10, 3}}}});
}

/// A grid of triangles with corners every 10 m, from (0, 0) to (50, 50).
void GridOfTriangles(test::Job& job) { job.Draw(test::GridNetwork(5, 10, {}, Slope)); }

/// A terrain line from corner to corner of the grid.
void TerrainLine(test::Job& job) {
  // The line must be drawn after the grid, because YuSuTriangle picks it with "last". It climbs at
  // 45 degrees through the grid corners (10, 30) and (20, 40), so it meets triangles at their
  // vertices as well as crossing their insides.
  GridOfTriangles(job);
  job.Run("pline 0,20 30,50\n");
}

void TwoNetworks(test::Job& job) {
  job.Run("layer 甲\n");
  job.Draw(test::GridNetwork(4, 10, {}, Slope));
  job.Run("layer 乙\n");
  // Shifted by 60, this network begins 20 beyond the first, which ends at x = 40; they share no
  // corner or side.
  job.Draw(test::GridNetwork(4, 10, {60, 0}, Slope));
  job.Run("layer 0\n");
}

/// An outline across the grid, its corners inside triangles.
void NetworkWithOutline(test::Job& job) {
  GridOfTriangles(job);
  // The outline is closed by repeating its first point, not by a closed flag, and has a layer of
  // its own so that "layer 分界" selects it without the triangles.
  job.Run("layer 分界\n" +
          test::Pline({{13.3, 11.7}, {37.1, 18.9}, {30.7, 41.3}, {11.9, 36.1}, {13.3, 11.7}}) +
          "layer 0\n");
  job.Write("in.sjw", "old\r\n");
}

// Keeps the order of the parts, which is the order of the command's questions; the position in the
// joined list is the index at which the test spoils a reply.
std::vector<Reply> Concat(std::vector<std::vector<Reply>> parts) {
  std::vector<Reply> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<Reply> Lines(std::initializer_list<std::string> lines) {
  std::vector<Reply> replies;
  // Leaves `selection` false, so these replies are given up by Escape and Enter alone. A selection
  // has to be made with Picked, or its missed pick is never tried.
  for (const std::string& line : lines) replies.push_back({line});
  return replies;
}

/// The host's commands and those of survey points.
std::vector<Usage> PointUsages() {
  const std::vector<Reply> point_kind = {kPointOption, kBlockKind};
  // The last member is the allowance: one inner list, as in {{"in.dat"}}, fills its files, and an
  // empty list followed by another fills its selection sets. The paths must match those under
  // which the job's files are recorded.
  return {
      {"SetLayer", "SetLayer", Layers, Lines({"5,0"})},
      {"CloseObjectLayer", "CloseObjectLayer", Layers, Lines({"5,0"})},
      {"QueryPoint", "QueryPoint", MarkedSite, Concat({point_kind, {Picked({"all"})}})},
      {"GC_SecltPoint",
       "GC_SecltPoint",
       MarkedSite,
       {Picked({"0.5,5", "6.5,5"}), kBlockKind, {"in.dat"}},
       {{"in.dat"}}},
      {"GC_DelPoint", "GC_DelPoint", MarkedSite, {Picked({"0.5,5", "6.5,5"}), kBlockKind}},
      {"FileCompare",
       "FileCompare",
       MarkedSite,
       {Picked({"1.5,5", "6.5,5"}), kBlockKind, {"out.dat"}, {"src.dat"}},
       {{"out.dat"}}},
      {"GCSaveGaoDian",
       "GCSaveGaoDian",
       MarkedSite,
       Concat({point_kind, {Picked({"all"})}, Lines({"out.dat", "10"})}),
       {{"out.dat"}}},
      // Without a line or a label height, every point is still reported.
      {"GC_PianCa",
       "GC_PianCa",
       StructureLine,
       {{"b.dat"}, {"0.5"}, Picked({"0,5"})},
       {{"b.dat_pian"}}},
      {"GCDianWei", "GCDianWei", SurveyFile, Lines({"site.dat"})},
      {"GCZanGaoCeng", "GCZanGaoCeng", SurveyFile, Lines({"4.5", "site.dat"})},
      {"GCYiWaiDian", "GCYiWaiDian", SurveyFile, Lines({"4.5", "site.dat"})},
      {"GCTuMianGaoCeng", "GCTuMianGaoCeng", SurveyFile, Lines({"1.5", "site.dat"})},
  };
}

/// Profiles and cross-sections.
std::vector<Usage> SectionUsages() {
  const std::vector<Reply> point_kind = {kPointOption, kBlockKind};
  // The pick at 5,50.5 is on the centreline's first leg, which rises from (0, 50) to (100, 60).
  // The pick at 5,99 is on no line: the plane is at 105.45 there, between two contours.
  return {
      {"DuanMianByDengGaoXian", "DuanMianByDengGaoXian", ContourSite,
       Concat({Lines({"5,50.5"}), kScales})},
      {"DuanMianByDengGaoXianOrigin", "DuanMianByDengGaoXian", ContourSite,
       Concat({Lines({"5,50.5", "click fmHuiDuanMian_GetPoint", "1234.5,987.6"}), kScales})},
      // Missed, picked again; the settings left by their cancel button, and then confirmed.
      {"DuanMianByDengGaoXianRetried", "DuanMianByDengGaoXian", ContourSite,
       Concat({Lines({"5,99", "retry", "5,50.5", "click CommandButton3", "cancel"}), kScales})},
      {"DuanMianByPoint", "DuanMianByPoint", PointSite,
       Concat({Lines({"1,50", "7.5"}), point_kind, kScales})},
      {"DuanMianByFile", "DuanMianByFile",
       [](test::Job& job) {
         // The section at 120 ends the file without a single point, so the command also meets an
         // empty section.
         job.Write("sections.dat",
                   "\"Begin\",100\r\n-15,101.3\r\n0,102.1\r\n15,103\r\n\"Begin\",120\r\n");
       },
       Concat({Lines({"sections.dat", "TextBox8=2"}), kScales})},
      {"PiLiangSectionByContour",
       "PiLiangSectionByContour",
       ContourSite,
       Concat({Lines({"0,50", "Txbqilicheng=1000", "TxbLichengjianju=25", "Duanmianleftkuan=30",
                      "Duanmianrightkuan=20", "click CmbOK", "TextBox8=2"}),
               kScales}),
       {{kSectionFile}}},
      // Without any scale the sections are written but not drawn.
      {"PiLiangSectionByContourUnscaled",
       "PiLiangSectionByContour",
       ContourSite,
       Lines({"0,50", "Txbqilicheng=1000", "TxbLichengjianju=25", "Duanmianleftkuan=30",
              "Duanmianrightkuan=20", "click CmbOK", "click CommandButton3", "ok"}),
       {{kSectionFile}}},
      {"PiLiangSectionByContourBoundary",
       "PiLiangSectionByContour",
       ContourSiteWithBoundary,
       Concat({Lines({"0,50", "Txbqilicheng=1000", "TxbLichengjianju=25", "click OptSelectPoly",
                      "click CmbOK", "210,50", "TextBox8=2"}),
               kScales}),
       {{kSectionFile}}},
      {"PiLiangSectionByPointBoundary",
       "PiLiangSectionByPoint",
       PointSiteWithBoundary,
       Concat({Lines({"0,50", "Txbqilicheng=0", "TxbLichengjianju=30", "TbxCadianjianju=5",
                      "click OptSelectPoly", "click Optionpoint", "click CmbOK"}),
               {Picked({"30,25"})},
               Lines({"TextBox8=2"}),
               kScales}),
       {{kSectionFile}}},
      {"PiLiangSectionByPoint",
       "PiLiangSectionByPoint",
       PointSite,
       Concat({Lines({"0,50", "Txbqilicheng=0", "TxbLichengjianju=30", "TbxCadianjianju=5",
                      "Duanmianleftkuan=10", "Duanmianrightkuan=15", "click Optionpoint",
                      "click CmbOK", "TextBox8=2"}),
               kScales}),
       {{kSectionFile}}},
  };
}

/// Building and editing triangle networks.
std::vector<Usage> NetworkUsages() {
  const std::vector<Reply> point_kind = {kPointOption, kBlockKind};
  // Here the allowances name selection sets, not files. A set still present after a spoiled run,
  // and in neither the earlier drawing nor the working run, is reported unless its exact name is
  // listed.
  return {
      {"ExtendTriangleByFile", "ExtendTriangleByFile", SurveyFileForNetwork,
       Lines({"survey.dat", "2"})},
      {"ExtendTriangleOnScreen", "ExtendTriangleOnScreen", SurveyPoints,
       Concat({point_kind, {Picked({"window -1,-1 101,101"})}, Lines({"2"})})},
      {"AddTrianle", "AddTrianle", Snapping, Lines({"0,0,1", "10,0,2", "5,5,3", "7,7", ""})},
      {"ChangeDiagonal", "ChangeDiagonal", Square, {Picked({"5,5", "5,5"}), Picked({"5,0"})}},
      {"InsPointExtend", "InsPointExtend", TriangleSite, Lines({"1", "15.25,14.75", "104.5"})},
      {"TriNetBoundary", "TriNetBoundary", TriangleSite, {Picked({"layer TIN"})}},
      // Its silent ends and a cancelled point keep the set.
      {"DelPointInTrangleNet",
       "DelPointInTrangleNet",
       GridOfTriangles,
       Lines({"2", "20,30"}),
       {{}, {"SelectJi"}}},
      {"YuSuTriangle", "YuSuTriangle", TerrainLine, {Picked({"last"})}},
      {"CoalitionTriangleNet", "CoalitionTriangleNet", TwoNetworks, {Picked({"all"})}},
      {"DivisionTriangleNet",
       "DivisionTriangleNet",
       NetworkWithOutline,
       {Picked({"layer 分界"}), {"ok"}, {"in.sjw"}, {"ok"}}},
      // A cancelled file keeps the set.
      {"GC_Save3Dpoly",
       "GC_Save3Dpoly",
       TriangleSite,
       {Picked({"layer TIN"}), {"net.sjw"}},
       {{}, {"fanwei"}}},
      {"GC_Read3Dpoly", "GC_Read3Dpoly", NetworkFiles, Lines({"one.sjw"})},
  };
}

/// What is made of a network: contours, views, solids, volumes.
std::vector<Usage> SurfaceUsages() {
  const std::vector<Reply> point_kind = {kPointOption, kBlockKind};
  // GC_DTM_TiJi has two cases, one reading both networks from files and one picking them on layers
  // TIN and 二期. They need different fixtures, and their names must differ too.
  return {
      {"GC_DengGaoXian", "GC_DengGaoXian", TriangleSite, {Picked({"layer TIN"}), {"1"}}},
      {"GC_DengGaoXianJianCha", "GC_DengGaoXianJianCha", Contours, {{"1"}, Picked({"all"})}},
      {"GC_SuZiHuaDengGaoXian", "GC_SuZiHuaDengGaoXian", Contours,
       Concat({Lines({"click OptionButton2", "click CommandButton2"}),
               {Picked({"window -1,-1 101,21"})},
               Lines({"click CommandButton3", "click CommandButton1"})})},
      {"GC_SavePoly", "GC_SavePoly", Contours, Lines({"A", "vertices.dat"})},
      // Nothing picked, the set stays; the area of nothing is listed.
      {"GCSanWei", "GCSanWei", TriangleSite, {Picked({"layer TIN"}), {"10"}}, {{}, {"fanwei"}}},
      {"GC_BiaoMianJi",
       "GC_BiaoMianJi",
       TriangleSite,
       {Picked({"layer TIN"})},
       {{"data/BiaoMianJiBiao.dat"}}},
      {"TriNetTo3dFace", "TriNetTo3dFace", TriangleSite, {Picked({"layer TIN"})}},
      {"ExtruedTriToSolid",
       "ExtruedTriToSolid",
       TriangleSite,
       {Picked({"layer TIN"})},
       {{}, {"sanjiaoWang"}}},
      {"Add3dMesh", "Add3dMesh", SurveyPoints,
       Concat({point_kind, {Picked({"all"})}, Lines({"10", "2"})})},
      {"CheckElevation",
       "CheckElevation",
       TriangleSite,
       {{"2"}, {"chk.dat"}, Picked({"layer TIN"})}},
      {"GC_DTM_TiJi", "GC_DTM_TiJi", NetworkFiles, Lines({"2", "one.sjw", "2", "two.sjw"})},
      // A survey given up is one of no triangles, and the listing says so.
      {"GC_DTM_TiJiOnScreen",
       "GC_DTM_TiJi",
       TriangleSite,
       {{"1"}, Picked({"layer TIN"}), {"1"}, Picked({"layer 二期"})},
       {{"data/FangLiangBiao.dat"}}},
  };
}

/// Stake-out of a road, from its file or typed into its form.
std::vector<Usage> RoadUsages() {
  // The order of these 35 replies follows the form, so a field moved or left out shifts what comes
  // after it. The points 100,100, then 500 and 100, then 500 and 500 make a right angle with legs
  // of 400, whichever axis comes first.
  const std::vector<Reply> road_form = Lines({"Jiaodiansu=3",
                                              "LuMIanKuanb=7.5",
                                              "henPoi=2",
                                              "lujiankuan=0.75",
                                              "lujianpo=3",
                                              "StartLi=0",
                                              "click CmdScreenOK",
                                              "100,100",
                                              "click CmdZuobiaoOk",
                                              "TextJDX=500",
                                              "TextJDY=100",
                                              "TextLh=30",
                                              "TextJDb=4",
                                              "TextJDr=200",
                                              "TextJDjk=0.5",
                                              "click CmdZuobiaoOk",
                                              "TextJDX=500",
                                              "TextJDY=500",
                                              "click CmdZuobiaoOk",
                                              "TextBoxM=3",
                                              "TextBoxSqilicheng=0",
                                              "TextBoxSqiH=100",
                                              "click CmdSuOK",
                                              "TextBoxSuLicheng=350",
                                              "TextBoxSuGaoCheng=103.5",
                                              "TextBoxSuR=900",
                                              "click CmdSuOK",
                                              "TextBoxSuLicheng=700",
                                              "TextBoxSuGaoCheng=102",
                                              "click CmdSuOK",
                                              "click CmdDataToFile",
                                              "typed.dat",
                                              "0",
                                              "0",
                                              "n"});
  // ZhenSuanTyped answers "1" before the form's 35 replies, none of them a selection: 72 spoiled
  // runs after the working one. A value given up early can change what is written to typed.dat,
  // hence its allowance.
  return {
      {"ZhenSuan", "ZhenSuan", RoadFile,
       Lines({"0", "road.dat", "100", "-3.5", "Y", "705", "0", "n"})},
      // The road form left after a second thought: no road, and the command says so.
      {"ZhenSuanLeft", "ZhenSuan", RoadFile,
       Lines({"1", "Jiaodiansu=3", "click CmdCancel", "cancel", "click CmdCancel", "ok"})},
      {"ZhenSuanTyped", "ZhenSuan", RoadFile, Concat({Lines({"1"}), road_form}), {{"typed.dat"}}},
      {"Fansuan", "Fansuan", RoadFile,
       Lines({"0", "road.dat", "200", "96.5", "100", "", "499", "495", "1", "N"})},
      // Given up before a run of stations is complete, the old stations stay.
      {"LianXu", "LianXu", RoadFile, Lines({"0", "road.dat", "100", "0", "n", "y"})},
      // Given up after, the complete runs do.
      {"LianXuTwoRuns",
       "LianXu",
       RoadFile,
       Lines({"0", "road.dat", "100", "0", "y", "50", "2", "n", "y"}),
       {{"data/HighWayDtaa.dat"}}},
  };
}

std::vector<Usage> Usages() {
  std::vector<Usage> all;
  // A new group has to be named here, or its cases do not run. The vector that group() returns
  // lives until the end of the statement, long enough to move its cases out.
  for (auto group : {PointUsages, SectionUsages, NetworkUsages, SurfaceUsages, RoadUsages}) {
    std::ranges::move(group(), std::back_inserter(all));
  }
  return all;
}

class BadAnswers : public testing::TestWithParam<Usage> {
 protected:
  /// A job on the command's fixture, and what it holds before the command.
  std::pair<std::unique_ptr<test::Job>, test::Traces> Fresh() {
    // Each attempt gets a job of its own, so nothing spoiled carries over to the next. Fixtures
    // must therefore give the same result every time, as the working run and the spoiled runs
    // happen in different jobs.
    auto job = std::make_unique<test::Job>();
    GetParam().fixture(*job);
    // Taken after the fixture has run, so its own entities, files and variables count as there
    // before and not as leftovers.
    test::Traces before = test::TracesOf(*job);
    return {std::move(job), std::move(before)};
  }
};

TEST_P(BadAnswers, LeaveNothingBehindThatAWorkingRunWouldNot) {
  const Usage& usage = GetParam();
  auto [job, before] = Fresh();
  const std::string working = test::WorkingScript(usage);
  const test::Outcome worked_outcome = test::TryWithinLimit(*job, working);
  // The working run is the measure for all that follows. If it fails the test stops here, since
  // its traces would then excuse the wrong things.
  ASSERT_EQ(worked_outcome.status, 0) << working << worked_outcome;
  const test::Traces worked = test::TracesOf(*job);

  // One reply is spoiled at a time and the later ones stay in the script, so they may reach a
  // command that has already ended or asks something else.
  for (std::size_t at = 0; at < usage.replies.size(); ++at) {
    std::vector<GivingUp> ways = {GivingUp::kEscape, GivingUp::kEnter};
    // GC_SecltPoint, for example, has three replies, one of them a selection: 3 x 2 + 1 = 7
    // spoiled runs.
    if (usage.replies[at].selection) ways.push_back(GivingUp::kMiss);
    for (const GivingUp how : ways) {
      // `was` comes from the very job the command then works on, because entities are compared by
      // their object ids.
      auto [bad, was] = Fresh();
      const std::string script = test::Script(usage, at, how);
      const test::Outcome outcome = test::TryWithinLimit(*bad, script);
      // The exit status is not checked here, as a command may rightly refuse when an answer is
      // missing; what counts is that the refusal is its own. EXPECT lets the remaining runs go on,
      // and the script in the message tells which one failed.
      EXPECT_FALSE(test::FailedUnawares(outcome)) << script << outcome;
      EXPECT_THAT(test::Leftovers(was, worked, test::TracesOf(*bad), usage.allowed),
                  testing::IsEmpty())
          << script << outcome;
    }
  }
}

// The names become part of the test names, so GoogleTest requires them to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachCommand, BadAnswers, testing::ValuesIn(Usages()),
                         [](const auto& usage) { return usage.param.name; });

/// These ask nothing: they run to their end on any drawing.
TEST(BadAnswers, CommandsWithoutQuestionsAskNone) {
  for (const char* command :
       {"CloseLayer", "OpenLayer", "DelActiveLayer", "LoadToolBar", "SetTextStyle"}) {
    test::Job job;
    Layers(job);
    // The script ends after the command's name, so a question would find no reply waiting.
    const test::Outcome outcome = test::TryWithinLimit(job, std::string(command) + "\n");
    EXPECT_EQ(outcome.status, 0) << command << outcome;
  }
}

}  // namespace
}  // namespace geoplanix
