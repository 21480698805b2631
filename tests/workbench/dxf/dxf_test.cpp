#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <regex>
#include <sstream>

#include "support/block_chain.h"
#include "support/ground.h"
#include "support/job.h"
#include "support/python.h"
#include "workbench/drawing/block.h"
#include "workbench/drawing/selection.h"

namespace geoplanix {
namespace {

using acad::ObjectId;
using testing::HasSubstr;

using test::Python;
using test::Verdict;

/// The arguments of a script, each after a blank.
std::string Arguments(std::initializer_list<std::string_view> words) {
  std::string line;
  for (const std::string_view word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

/// A drawing with every kind that the commands make, on layers in every state.
void DrawEveryKind(workbench::Drawing& drawing, const PointCoords& o) {
  const auto at = [&](double x, double y, double z = 0) {
    return PointCoords{o.x + x, o.y + y, z};
  };
  drawing.AddLayer("地形").SetColor(3);
  drawing.AddLayer("关闭").SetOn(false);
  drawing.AddLayer("冻结").SetFrozen(true);
  drawing.AddLayer("锁定").SetLineweight(35);
  drawing.SetActiveTextStyle(drawing.AddTextStyle("宋体"));
  drawing.AddTextStyle("宋体").SetFontFile("C:/windows/Fonts/simsun.ttf");
  workbench::Block& mark = drawing.AddBlock("Blpoint");
  mark.AddCircle({}, 0.5);
  mark.AddAttribute(
      {.tag = "GC", .prompt = "高程", .value = "0", .position = {0.6, 0, 0}, .height = 0.3});
  workbench::Block& space = drawing.ModelSpace();
  const acad::Appearance terrain{drawing.LayerTable().Find("地形"), 5, 30};
  space.AddPoint(at(1, 2, 3.5));
  space.AddLine(at(0, 0, 1), at(10.1, 0.3, 2.25), terrain);
  const ObjectId circle = space.AddCircle(at(5, 5, 1), 2.5);
  space.AddHatch(circle, "CYLINDER", {.color = 1});
  space.AddText("高程 12.5", at(1, 1), 0.5, 0.25);
  space.InsertBlock(mark, at(8, 8, 12.5));
  space.Add3DPoly(std::array{at(0, 0, 10), at(1, 0, 10.2), at(0.5, 1, 10.4)}, true, terrain);
  const ObjectId spline =
      space.Add3DPoly(std::array{at(0, 3, 1), at(2, 4, 2), at(4, 3, 3), at(6, 5, 4)}, false);
  drawing.FitQuadraticSpline(spline);
  space.AddLightWeightPolyline(std::array{at(0, 0), at(4, 0), at(4, 4)}, true, 0.2,
                               {drawing.LayerTable().Find("关闭")});
  space.Add3DFace({at(0, 0, 0), at(2, 0, 1), at(2, 2, 2), at(0, 2, 3)});
  space.Add3DMesh(2, 3,
                  std::array{at(0, 0), at(1, 0), at(2, 0), at(0, 1, 1), at(1, 1, 1), at(2, 1)});
  drawing.SetVariable("PDMODE", 35);
  drawing.SetVariable("PDSIZE", 0.5);
  drawing.AddLayer("锁定").SetLocked(true);
}

/// The coordinates of every entity of model space, in order.
std::vector<PointList> Shapes(const workbench::Drawing& drawing) {
  std::vector<PointList> shapes;
  drawing.ModelSpace().ForEach(
      [&](ObjectId, const workbench::Entity& entity) { shapes.push_back(entity.vertices); });
  return shapes;
}

TEST(Save, WritesACompleteFileThatAnotherReaderTakesAsItIs) {
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    DrawEveryKind(job.Drawing(), origin);
    job.Run("vpoint 1,-1,1\nsave 全部.dxf\n");
    const Verdict verdict = Python("workbench/dxf/check_structure.py", job.Path("全部.dxf"));
    EXPECT_TRUE(verdict.ok) << verdict.output;
  }
}

TEST(Save, CoordinatesComeBackBitForBit) {
  test::Job job;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> offset(-1e3, 1e3);
  std::vector<TriangleCoords> network;
  constexpr std::array kAwkward = {
      0.1,  1.0 / 3, 5e-324,       2.2250738585072014e-308, std::numeric_limits<double>::max(),
      -0.0, 1e22,    123456789.125};
  for (int i = 0; i < 200; ++i) {
    TriangleCoords triangle;
    for (PointCoords& p : triangle) {
      p = {test::kSurveyOrigin.x + offset(random), test::kSurveyOrigin.y + offset(random),
           kAwkward[i % kAwkward.size()] * (i % 3 == 0 ? -1 : 1)};
    }
    network.push_back(triangle);
  }
  job.Draw(network);
  job.Run("save a.dxf\nopen a.dxf\nsave b.dxf\n");
  EXPECT_EQ(job.Triangles(), network);
  EXPECT_EQ(job.Read("a.dxf"), job.Read("b.dxf"));
}

TEST(Save, KeepsEveryKindThroughOpeningAgain) {
  test::Job job;
  DrawEveryKind(job.Drawing(), test::kSurveyOrigin);
  const std::vector<PointList> before = Shapes(job.Drawing());
  job.Run("vpoint 0,-1,1\nsave a.dxf\nopen a.dxf\n");
  workbench::Drawing& drawing = job.Drawing();
  EXPECT_EQ(Shapes(drawing), before);
  EXPECT_EQ(drawing.CurrentView().direction, (PointCoords{0, -1, 1}));
  EXPECT_FALSE(drawing.LayerTable().Find("关闭")->IsOn());
  EXPECT_TRUE(drawing.LayerTable().Find("冻结")->IsFrozen());
  EXPECT_TRUE(drawing.LayerTable().Find("锁定")->IsLocked());
  EXPECT_EQ(drawing.GetVariable("pdmode"), 35);
  EXPECT_EQ(drawing.ActiveTextStyle().Name(), "宋体");
  const auto texts = job.Entities(acad::EntityKind::kText);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0]->As<workbench::Text>()->text, "高程 12.5");
  const auto references = job.Entities(acad::EntityKind::kBlockReference);
  ASSERT_EQ(references.size(), 1);
  const auto& reference = *references[0]->As<workbench::Reference>();
  EXPECT_EQ(reference.block->Name(), "Blpoint");
  ASSERT_EQ(reference.attributes.size(), 1);
  EXPECT_EQ(reference.attributes[0].text.tag, "GC");
  const auto splines = job.Entities(acad::EntityKind::kPolyline3d);
  ASSERT_EQ(splines.size(), 2);
  EXPECT_TRUE(splines[1]->spline);
}

TEST(Save, NoExtentOfTheDrawingMakesTheSaveFail) {
  constexpr double kMost = std::numeric_limits<double>::max();
  const struct {
    PointCoords origin;
    PointCoords opposite;
  } cases[] = {
      {{kMost, kMost}, {kMost / 2, 0}},
      {{kMost, kMost}, {-kMost, -kMost}},
      {{-kMost, 1e300}, {kMost, -1e300}},
      {{1e154, -1e154}, {-1e154, 1e154}},
  };
  for (const auto& c : cases) {
    test::Job job;
    DrawEveryKind(job.Drawing(), c.origin);
    workbench::Block& space = job.Drawing().ModelSpace();
    space.AddPoint(c.opposite);
    // Extents that reach beyond the numbers.
    space.AddHatch(space.AddCircle(c.opposite, kMost), "CYLINDER");
    space.AddText("高程", c.opposite, kMost / 4);
    const std::vector<PointList> before = Shapes(job.Drawing());
    const test::Outcome saved = job.Try("vpoint 1,-1,1\nsave a.dxf\nopen a.dxf\n");
    EXPECT_EQ(saved.status, 0) << saved;
    EXPECT_EQ(Shapes(job.Drawing()), before);
  }
}

/// The names of the differences that `other_program.py compare` found.
std::vector<std::string> Differences(const std::string& report) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = report.substr(start, end - start);
    if (!line.starts_with(' ')) names.push_back(line);
  }
  return names;
}

TEST(Open, KeepsWhatAnotherProgramWroteWhenCommandsWorkOnIt) {
  for (const std::string version : {"R2018", "R2007", "R2000", "R12"}) {
    SCOPED_TRACE(version);
    test::Job job;
    const std::string original = job.Path("其他.dxf").string();
    Verdict made = Python("workbench/dxf/other_program.py", Arguments({"make", original, version}));
    ASSERT_TRUE(made.ok) << made.output;
    // The handles of the line with extended data and of the contour, one a line.
    std::istringstream printed(made.output);
    std::string tagged, contour_handle;
    std::getline(printed, tagged);
    std::getline(printed, contour_handle);
    job.Run("open 其他.dxf\nsave 原样.dxf\n");
    Verdict same = Python("workbench/dxf/other_program.py",
                          "compare " + original + " " + job.Path("原样.dxf").string());
    EXPECT_TRUE(same.ok) << same.output;

    // A new line, and the kept line with extended data on another layer in another colour.
    job.Run("layer 新\npline 0,0 1,1\n");
    workbench::Drawing& drawing = job.Drawing();
    std::optional<ObjectId> line;
    drawing.ModelSpace().ForEach([&](ObjectId id, const workbench::Entity& entity) {
      if (entity.kind == acad::EntityKind::kLine) line = id;
    });
    drawing.SetLayer(*line, drawing.ActiveLayer());
    drawing.SetColor(*line, 2);
    // A contour with widths that the drawing does not hold, put at another level.
    std::optional<ObjectId> contour;
    drawing.ModelSpace().ForEach([&](ObjectId id, const workbench::Entity& entity) {
      if (entity.kind == acad::EntityKind::kLightweightPolyline) contour = contour.value_or(id);
    });
    if (version != "R12") drawing.SetElevation(*contour, 9.5);
    // A new block, with a reference to it, and a filled circle. (Not in the block: the reader
    // mends a polyline in a block of an R12 file, its own too, and R12 has one for the hatch.)
    workbench::Block& mark = drawing.AddBlock("新块");
    mark.AddCircle({}, 1);
    drawing.ModelSpace().AddHatch(drawing.ModelSpace().AddCircle({9, 9, 0}, 1), "CYLINDER");
    drawing.ModelSpace().InsertBlock(mark, {5, 5, 0});
    job.Run("save 改动.dxf\n");
    const std::string changed = job.Path("改动.dxf").string();
    const auto differences = Differences(
        Python("workbench/dxf/other_program.py", Arguments({"compare", original, changed})).output);
    // The block with its circle, the reference, the circle and its hatch, the line, the new
    // polyline, and the contour.
    const std::size_t changed_entities = version == "R12" ? 7 : 8;
    ASSERT_EQ(differences.size(), changed_entities + 1) << testing::PrintToString(differences);
    EXPECT_EQ(differences.back(), "layer 新:");
    if (version != "R2000") {
      const std::string acadver = version == "R12"     ? "AC1009"
                                  : version == "R2007" ? "AC1021"
                                                       : "AC1032";
      const Verdict sound =
          Python("workbench/dxf/check_structure.py", Arguments({changed, acadver}));
      EXPECT_TRUE(sound.ok) << sound.output;
    }
    const std::string shown =
        Python("workbench/dxf/other_program.py", Arguments({"show", changed, tagged})).output;
    EXPECT_THAT(shown, HasSubstr("测站 A"));
    EXPECT_THAT(shown, HasSubstr("('color', '2')"));
    if (version == "R12") continue;
    const std::string level =
        Python("workbench/dxf/other_program.py", Arguments({"show", changed, contour_handle}))
            .output;
    EXPECT_THAT(level, HasSubstr("('elevation', '9.5')"));
    EXPECT_THAT(level, HasSubstr("(38500000.0, 3400000.0, 0.25, 0.25, 0.5)"));
  }
}

TEST(Open, LayerAndStyleCommandsChangeOnlyLayersAndStyles) {
  for (const std::string version : {"R2007", "R2000"}) {
    SCOPED_TRACE(version);
    test::Job job;
    const std::string original = job.Path("其他.dxf").string();
    ASSERT_TRUE(
        Python("workbench/dxf/other_program.py", Arguments({"make", original, version})).ok);
    job.Run("open 其他.dxf\nSetTextStyle\nCloseLayer\nOpenLayer\nvpoint 1,-1,1\nsave 命令.dxf\n");
    const Verdict verdict = Python("workbench/dxf/other_program.py",
                                   "compare " + original + " " + job.Path("命令.dxf").string());
    const std::vector<std::string> differences = Differences(verdict.output);
    // OpenLayer turns on and thaws every layer, those that came off and frozen too.
    ASSERT_EQ(differences.size(), 17) << verdict.output;
    EXPECT_EQ(differences[0], "layer 关闭:");
    EXPECT_EQ(differences[1], "layer 冻结:");
    for (std::size_t i = 2; i < differences.size(); ++i) {
      EXPECT_THAT(differences[i], testing::StartsWith("style ")) << verdict.output;
    }
    job.Run("open 命令.dxf\n");
    EXPECT_EQ(job.Drawing().CurrentView().direction, (PointCoords{1, -1, 1}));
  }
}

TEST(Open, ErasingAnEntityTakesWhatItOwnedAndLeavesNoReferenceToIt) {
  test::Job job;
  const std::string original = job.Path("其他.dxf").string();
  const Verdict made = Python("workbench/dxf/other_program.py", "make " + original);
  ASSERT_TRUE(made.ok) << made.output;
  const std::string tagged = made.output.substr(0, made.output.find('\n'));
  job.Run("open 其他.dxf\n");
  workbench::Drawing& drawing = job.Drawing();
  std::optional<ObjectId> line;  // The last line, with extended data, a dictionary and a group.
  drawing.ModelSpace().ForEach([&](ObjectId id, const workbench::Entity& entity) {
    if (entity.kind == acad::EntityKind::kLine) line = id;
  });
  drawing.Delete(*line);
  job.Run("save 删除.dxf\n");
  const Verdict verdict = Python("workbench/dxf/other_program.py",
                                 "compare " + original + " " + job.Path("删除.dxf").string());
  const std::vector<std::string> differences = Differences(verdict.output);
  // The line and its dictionary; the group keeps its other line, and the audit finds nothing to
  // mend.
  ASSERT_EQ(differences.size(), 2) << verdict.output;
  EXPECT_EQ(differences[0], "entity " + tagged + ":");
  EXPECT_THAT(differences[1], testing::StartsWith("object "));
}

TEST(Open, ReadsChineseInEveryEncodingAndMirroredEntitiesInTheirPlace) {
  test::Job job;
  ASSERT_TRUE(
      Python("workbench/dxf/other_program.py", "make " + job.Path("gbk.dxf").string() + " R2000")
          .ok);
  job.Run("open gbk.dxf\n");
  const auto texts = job.Entities(acad::EntityKind::kText);
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0]->As<workbench::Text>()->text, "高程 12.5");
  EXPECT_EQ(texts[1]->As<workbench::Text>()->text, "测站");
  EXPECT_NE(job.Drawing().LayerTable().Find("地形"), nullptr);
  const auto circles = job.Entities(acad::EntityKind::kCircle);
  ASSERT_EQ(circles.size(), 2);
  EXPECT_EQ(circles[1]->vertices[0], (PointCoords{38500007, 3400007, 3}));
  // Seen from below, an arc from 0° to 90° runs clockwise in plan from 180° to 90°.
  const auto arcs = job.Entities(acad::EntityKind::kArc);
  ASSERT_EQ(arcs.size(), 2);
  EXPECT_EQ(arcs[1]->vertices[0], (PointCoords{38500020, 3400000, 0}));
  EXPECT_NEAR(arcs[1]->As<workbench::Arc>()->start, std::numbers::pi, 1e-12);
  EXPECT_NEAR(arcs[1]->As<workbench::Arc>()->sweep, -std::numbers::pi / 2, 1e-12);

  // Written back in its code page, with what that lacks as \U+ escapes.
  job.Run("layer 新层ᄀ\npline 0,0 1,1\nsave 再存.dxf\nopen 再存.dxf\n");
  EXPECT_THAT(job.Read("再存.dxf"), HasSubstr("\xD0\xC2\xB2\xE3\\U+1100"));
  EXPECT_EQ(job.Entities(acad::EntityKind::kLightweightPolyline, "新层ᄀ").size(), 1);
}

}  // namespace
}  // namespace geoplanix

namespace geoplanix {
namespace {

/// The smallest sound file, with one line: a file to spoil.
std::string SmallFile(const std::string& coordinate = "1.5", const std::string& after = "") {
  return "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n" + coordinate +
         "\n 20\n2\n 11\n3\n 21\n4\n  0\nENDSEC\n  0\nEOF\n" + after;
}

TEST(Open, RefusesWhatIsNoSoundTextFileAndKeepsTheDrawing) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24), "bad.dxf:1: 这是二进制 DXF 文件"},
      {std::string("AC1027\0\0\0\x1f\x02", 11), "bad.dxf:1: 这是 DWG 文件"},
      {SmallFile().substr(0, 40), "缺少 0 EOF"},
      {SmallFile("1.5").replace(0, 3, "zero"), "bad.dxf:1: 这里应是组码，却是“zero”"},
      {SmallFile("1,5"), "bad.dxf:10: 组码 10 的值“1,5”不是有效的数"},
      {SmallFile("nan"), "bad.dxf:10: 组码 10 的值“nan”不是有效的数"},
      {SmallFile().replace(SmallFile().find("  8\n0"), 5, " 62\n99999"),
       "bad.dxf:8: 组码 62 的值“99999”不是有效的整数"},
      {"  0\nSECTION\n  2\nTABLES\n  0\nLAYER\n  0\nENDSEC\n  0\nEOF\n",
       "bad.dxf:5: 这里应是 0 TABLE"},
      {"  0\nSECTION\n  2\nHEADER\n  9\n", "bad.dxf:5: 组码 9 之后缺少它的值"},
  };
  test::Job job;
  job.Run("pline 0,0 1,1\n");
  for (const Case& bad : cases) {
    job.Write("bad.dxf", bad.bytes);
    const test::Outcome outcome = job.Try("open bad.dxf\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, HasSubstr(bad.reason));
    EXPECT_EQ(job.Entities(acad::EntityKind::kLightweightPolyline).size(), 1) << bad.reason;
  }
}

TEST(Open, NamesWhatItCannotKeepAndSaveWillNotOverwriteThatFile) {
  test::Job job;
  job.Write("a.dxf", SmallFile("1.5", "后面的内容\n"));
  EXPECT_THAT(job.Run("open a.dxf\n"), HasSubstr("无法保留：文件结束标记 0 EOF 之后的内容"));
  const test::Outcome refused = job.Try("save a.dxf\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.errors, HasSubstr("不能覆盖 a.dxf"));
  EXPECT_EQ(job.Read("a.dxf"), SmallFile("1.5", "后面的内容\n"));
  job.Run("save b.dxf\nopen b.dxf\n");
  ASSERT_EQ(job.Entities(acad::EntityKind::kLine).size(), 1);
  EXPECT_EQ(job.Entities(acad::EntityKind::kLine)[0]->vertices[0], (PointCoords{1.5, 2, 0}));
}

}  // namespace
}  // namespace geoplanix

namespace geoplanix {
namespace {

/// Lines of a file, each with its end.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end + 1 - start));
  }
  return lines;
}

TEST(Open, ASpoiltFileFailsWithItsLineOrOpensAndSavesAgain) {
  test::Job job;
  DrawEveryKind(job.Drawing(), test::kSurveyOrigin);
  job.Run("save 好.dxf\n");
  const std::vector<std::string> lines = LinesOf(job.Read("好.dxf"));
  std::mt19937 random(5);
  const std::array<std::string, 4> spoilers = {"\r\n", "x\r\n", "  0\r\n", "1e999\r\n"};
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<std::string> spoilt = lines;
    const std::size_t at = random() % spoilt.size();
    switch (trial % 3) {
      case 0: spoilt.resize(at); break;
      case 1: spoilt.erase(spoilt.begin() + static_cast<std::ptrdiff_t>(at)); break;
      default: spoilt[at] = spoilers[random() % spoilers.size()];
    }
    std::string bytes;
    for (const std::string& line : spoilt) bytes += line;
    job.Write("坏.dxf", bytes);
    const test::Outcome outcome = job.Try("open 坏.dxf\n");
    if (outcome.status == 0) {
      EXPECT_EQ(job.Try("save 再存.dxf\n").status, 0) << "trial " << trial;
    } else {
      EXPECT_THAT(outcome.errors, testing::StartsWith("script:1: 坏.dxf:")) << "trial " << trial;
    }
  }
}

}  // namespace
}  // namespace geoplanix

namespace geoplanix {
namespace {

/// Whether line `line` of `file`, counted from 1, starts an INSERT.
bool StartsInsert(const std::string& file, std::size_t line) {
  const std::vector<std::string> lines = LinesOf(file);
  return line >= 1 && line < lines.size() && lines[line - 1] == "0\n" && lines[line] == "INSERT\n";
}

// The bound on how deep blocks nest is the same for opening, for the extents, for selecting and
// for showing: what opens, every walk follows to its innermost entity.
TEST(Open, RefusesBlocksNestedDeeperThanAnyWalkFollowsWithTheLine) {
  std::mt19937 random(15);
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    job.Run("pline 0,0 1,1\n");
    struct Case {
      int depth;
      bool cycle = false;
      int fan = 1;
    };
    const int shallow = 1 + static_cast<int>(random() % 32);
    const int deep = 33 + static_cast<int>(random() % 300);
    for (const Case& c : {Case{1}, Case{2}, Case{shallow}, Case{32}, Case{32, false, 2}}) {
      job.Write("chain.dxf", test::BlockChainFile(c.depth, origin, c.cycle, c.fan));
      job.Run("open chain.dxf\nTriNetBoundary\ncrossing -1,-1 1,1\n\n");
      const Box corner = Box::Around(PointCoords{origin.x + 1, origin.y + 1}).Grown(0.01);
      EXPECT_EQ(job.Drawing().Extent().max_x, origin.x + 1) << c.depth;
      EXPECT_EQ(workbench::SelectCrossing(job.Drawing(), corner, {}).size(), 1) << c.depth;
    }
    job.Run("pline 0,0 1,1\n");
    for (const Case& c :
         {Case{33}, Case{deep}, Case{20000}, Case{1, true}, Case{3, true}, Case{20000, true}}) {
      const std::string file = test::BlockChainFile(c.depth, origin, c.cycle);
      job.Write("chain.dxf", file);
      const test::Outcome outcome =
          job.Try("open chain.dxf\nTriNetBoundary\ncrossing -1,-1 1,1\n\n");
      EXPECT_EQ(outcome.status, 1) << c.depth;
      EXPECT_THAT(outcome.errors, HasSubstr(c.cycle ? "块不能包含自身" : "块的嵌套超过 32 层"));
      const std::size_t line =
          std::stoul(outcome.errors.substr(outcome.errors.find("chain.dxf:") + 10));
      EXPECT_TRUE(StartsInsert(file, line)) << outcome.errors;
      EXPECT_EQ(job.Entities(acad::EntityKind::kLightweightPolyline).size(), 1) << c.depth;
    }
  }
}

/// A file of one line, then `rest` and the end of the file.
std::string LineThen(const std::string& rest) {
  return "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  "
         "0\nENDSEC\n" +
         rest + "  0\nEOF\n";
}

/// A saved file without the next free handle, which one without tables gets afresh at each save.
std::string WithoutHandleSeed(const std::string& file) {
  return std::regex_replace(file, std::regex(R"(\$HANDSEED(\r?\n) *5\r?\n[0-9A-F]+)"),
                            "$$HANDSEED$1");
}

// What opens saves into a file that opens again, as the same drawing; what could not be written
// back so does not open, and says where.
TEST(Open, WhatOpensSavesIntoAFileThatOpensAgainAsTheSameDrawing) {
  struct Case {
    std::string bytes;
    std::string refusal;  ///< Empty for a file that opens.
  };
  const std::vector<Case> cases = {
      {LineThen("  0\nSECTION\n  2\nENTITIES\n 10\n+\n  0\nENDSEC\n"),
       "a.dxf:23: 这里应是组码 0，却是组码 10"},
      {LineThen("  0\nSECTION\n  2\nENTITIES\n999\n注释\n  0\nPOINT\n  8\n0\n 10\n2\n 20\n2\n  "
                "0\nENDSEC\n"),
       ""},
      {"  0\nSECTION\n  2\nHEADER\n  9\n\n 70\n2\n  9\n$CLAYER\n  8\n0\n  0\nENDSEC\n" +
           LineThen(""),
       ""},
      // A header after the entities, whose texts it would have told how to read.
      {LineThen("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n  0\nENDSEC\n"),
       "a.dxf:21: 文件头 HEADER 段应在表、块和图形对象之前"},
      // A header that comes again goes on from the first.
      {"  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
       "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n6\n  0\nENDSEC\n" +
           LineThen(""),
       ""},
      // A block defined twice: the second adds to the first, whose base point stands.
      {"  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n5\n 20\n5\n"
       "  0\nPOINT\n  8\n0\n 10\n6\n 20\n6\n  0\nENDBLK\n  8\n0\n  0\nBLOCK\n  8\n0\n  2\na\n"
       " 70\n0\n  0\nPOINT\n  8\n0\n 10\n7\n 20\n7\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
       "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nA\n 10\n0\n 20\n0\n  0\nENDSEC\n"
       "  0\nEOF\n",
       ""},
      {"999\n开头\n  0\nSECTION\n  2\nHEADER\n999\n变量之前\n  9\n \n  0\nENDSEC\n  0\nEOF\n", ""},
      // What follows a polyline or a reference in its block, but comes in a second definition or
      // section, would be joined to it in the saved file.
      {"  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB0\n 70\n0\n 10\n0\n 20\n0\n"
       "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n8\n  0\nVERTEX\n  8\n0\n 10\n1\n 20\n1\n 70\n32\n"
       "  0\nENDBLK\n  8\n0\n  0\nBLOCK\n  8\n0\n  2\nB0\n 70\n0\n"
       "  0\nVERTEX\n  8\n0\n 10\n2\n 20\n1\n 70\n32\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n  0\nEOF\n",
       "a.dxf:47: 这里的 VERTEX 不属于前面的 POLYLINE，保存后却会并入它"},
      {"  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0\n 20\n0\n"
       "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
       "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nA\n 10\n0\n 20\n0\n  0\nENDSEC\n"
       "  0\nSECTION\n  2\nENTITIES\n  0\nATTRIB\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\nX\n  2\nT\n"
       "  0\nENDSEC\n  0\nEOF\n",
       "a.dxf:43: 这里的 ATTRIB 不属于前面的 INSERT，保存后却会并入它"},
      // Carriage returns at the end of a line end it, however many: no value ends in one.
      {LineThen("  0\nSECTION\n  2\nMINE\t\r\r\n  1\nA\r\r\n  0\nENDSEC\n"), ""},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  8\nA\t\r\r\n 10\n2\n 20\n2\n  0\nENDSEC\n"
       "  0\nEOF\n",
       ""},
  };
  test::Job job;
  for (const Case& c : cases) {
    job.Write("a.dxf", c.bytes);
    const test::Outcome opened = job.Try("open a.dxf\n");
    if (!c.refusal.empty()) {
      EXPECT_EQ(opened.status, 1);
      EXPECT_THAT(opened.errors, HasSubstr(c.refusal));
      continue;
    }
    ASSERT_EQ(opened.status, 0) << opened;
    const std::vector<PointList> before = Shapes(job.Drawing());
    const Box extent = job.Drawing().Extent();
    const test::Outcome again = job.Try("save b.dxf\nopen b.dxf\nsave c.dxf\n");
    EXPECT_EQ(again.status, 0) << again << job.Read("b.dxf");
    EXPECT_EQ(Shapes(job.Drawing()), before);
    EXPECT_EQ(job.Drawing().Extent(), extent) << c.bytes;
    EXPECT_EQ(WithoutHandleSeed(job.Read("b.dxf")), WithoutHandleSeed(job.Read("c.dxf")));
  }
}

/// The handles of a saved file, in their order.
std::vector<std::string> HandlesOf(const std::string& file) {
  const std::vector<std::string> lines = LinesOf(file);
  std::vector<std::string> handles;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == "  5\r\n" || lines[i] == "  5\n") handles.push_back(lines[i + 1]);
  }
  return handles;
}

// A file that gives two entities one handle: the first keeps it, the second gets a new one, and
// the saved file names each object once, also what is kept as it was read.
TEST(Open, GivesAnEntityWhoseHandleIsTakenANewOne) {
  const std::string header =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n30\n  "
      "0\nENDSEC\n";
  const auto line = [](const std::string& handle, int x) {
    return "  0\nLINE\n  5\n" + handle + "\n  8\n0\n 10\n" + std::to_string(x) +
           "\n 20\n0\n 11\n1\n 21\n1\n";
  };
  // A point with a flag that the drawing does not hold is kept as it was read.
  const std::string kept_point = "  0\nPOINT\n  5\n1A\n  8\n0\n 10\n5\n 20\n0\n 75\n1\n";
  // One whose handle comes under code 105, with a stray code 5 after it: the handle that is read
  // is the one renewed, so that the next open finds it free.
  const std::string kept_by_105 = "  0\nPOINT\n105\n1B\n  8\n0\n 10\n6\n 20\n0\n 75\n1\n  5\n77\n";
  test::Job job;
  job.Write("a.dxf", header + "  0\nSECTION\n  2\nENTITIES\n" + line("1A", 0) + line("1a", 1) +
                         kept_point + line("1B", 2) + kept_by_105 + "  0\nENDSEC\n  0\nEOF\n");
  job.Run("open a.dxf\nsave b.dxf\nopen b.dxf\nsave c.dxf\n");
  const std::vector<std::string> handles = HandlesOf(job.Read("b.dxf"));
  std::vector<std::string> distinct = handles;
  std::ranges::sort(distinct);
  EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end()) << job.Read("b.dxf");
  EXPECT_EQ(handles.size(), 6);  // The seed, each entity's but the last, and its stray one.
  EXPECT_EQ(job.Read("b.dxf").find("\n1A\n"), job.Read("b.dxf").find("LINE\n  5\n1A\n") + 8);
  // Without tables, the seed is given afresh at each save.
  const std::vector<std::string> again = HandlesOf(job.Read("c.dxf"));
  EXPECT_EQ(std::vector(handles.begin() + 1, handles.end()),
            std::vector(again.begin() + 1, again.end()));
}

// New handles start beyond every handle that a saved entity holds: also where its handle is not
// its first tag of code 5 or 105, and where a record kept as it was read holds a second one.
TEST(Open, GivesNoEntityAHandleThatAnotherKeeps) {
  const std::string header =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n30\n  "
      "0\nENDSEC\n";
  const std::string no_handle = "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n";
  const std::string kept[] = {
      "  0\nLINE\n  5\n\n  5\n4A\n  8\n0\n 10\n5\n 20\n0\n 11\n1\n 21\n1\n",
      "  0\nLINE\n105\n3F\n  5\n4A\n  8\n0\n 10\n5\n 20\n0\n 11\n1\n 21\n1\n",
      // Kept as it was read, with a stray handle after its own.
      "  0\nPOINT\n  5\n3F\n  8\n0\n 10\n5\n 20\n0\n 75\n1\n  5\n4A\n",
  };
  for (const std::string& entity : kept) {
    SCOPED_TRACE(entity);
    test::Job job;
    std::string others;
    for (int i = 0; i < 20; ++i) others += no_handle;
    job.Write("a.dxf", header + "  0\nSECTION\n  2\nENTITIES\n" + entity + others +
                           "  0\nENDSEC\n  0\nEOF\n");
    job.Run("open a.dxf\nsave b.dxf\n");
    std::vector<std::string> handles = HandlesOf(job.Read("b.dxf"));
    handles.erase(handles.begin());  // The seed.
    std::ranges::sort(handles);
    EXPECT_EQ(std::ranges::unique(handles).begin(), handles.end());
  }
}

}  // namespace
}  // namespace geoplanix
