/*
 * Runs the batch section commands from typed scripts and checks both of their results: the section
 * data file and the entities in the drawing. Each script draws a centreline, picks it, fills in
 * the batch form and, where sections are to be drawn, goes on to the settings form. The ground is
 * an inclined plane given as contours, or a set of survey points, so the expected offsets and
 * elevations can be worked out by hand. The helpers read file and drawing back into plain values
 * for comparison. The order of the script lines matters, since each one answers the prompt or form
 * that is open at that moment.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "support/ground.h"
#include "support/job.h"
#include "text/strings.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Entries for the settings form that follows the batch form. The click that accepts them comes
// last, so any further entry must be placed before this text.
constexpr const char* kSettings =
    "fmHuiDuanMian_HenBiLi=500\nfmHuiDuanMian_ZongBiLi=100\nTextBox8=2\nclick CommandButton2\n";

/// Contours at every metre of the plane z = 100 + 0.1 x + 0.05 y, as flat polylines.
void DrawPlaneContours(test::Job& job, const PointCoords& origin = {}) {
  workbench::Drawing& drawing = job.Drawing();
  for (int level = 90; level <= 140; ++level) {
    PointList line;
    for (const double x : {-100.0, 300.0}) {
      // The plane's equation solved for y. Level 105 at x = -100 gives (105 - 100 + 10) / 0.05 =
      // 300, and at x = 300 it gives -500; two points are enough because the contours of a plane
      // are straight.
      line.push_back({origin.x + x, origin.y + (level - 100 - 0.1 * x) / 0.05});
    }
    // The vertices are flat, so the level has to be set on the polyline itself for it to serve as
    // a contour.
    drawing.SetElevation(drawing.ModelSpace().AddLightWeightPolyline(line, false), level);
  }
}

// What two drawings of the same sections must share. The comparison is exact, with no tolerance on
// coordinates or text heights, and it depends on the order of the entries.
struct Picture {
  std::vector<PointList> ground;
  std::vector<std::tuple<std::string, double, double, double>> texts;
  friend bool operator==(const Picture&, const Picture&) = default;
};

Picture SectionsIn(test::Job& job) {
  Picture picture;
  for (const auto* e : job.Entities(acad::EntityKind::kPolyline3d)) {
    picture.ground.push_back(e->vertices);
  }
  for (const auto* e : job.Entities(acad::EntityKind::kText)) {
    const auto& text = *e->As<workbench::Text>();
    picture.texts.emplace_back(text.text, e->vertices[0].x, e->vertices[0].y, text.height);
  }
  return picture;
}

/// The lines of the section data file, split into sections of (offset, elevation) pairs.
std::vector<std::vector<std::pair<double, double>>> FiledSections(const test::Job& job) {
  std::vector<std::vector<std::pair<double, double>>> sections;
  const std::string file = job.Read("data/SectionDataFile.dat");
  for (const std::string_view line : Split(file, '\n')) {
    // A "Begin" line opens a section and its chainage is not kept. The file must start with such a
    // line, because a sample is added to the last section opened.
    if (line.starts_with("\"Begin\"")) {
      sections.emplace_back();
    } else if (!line.empty()) {
      const auto items = Split(line, ',');
      // A carriage return left at the end of the elevation does no harm, as std::stod stops at the
      // first character that is not part of the number.
      sections.back().emplace_back(std::stod(std::string(items[0])),
                                   std::stod(std::string(items[1])));
    }
  }
  return sections;
}

// Expects a centreline through (0, 50), which the second line picks. The range text must end in a
// line break, or the click that follows would run into its last entry.
std::string ContourBatch(const std::string& range) {
  return "PiLiangSectionByContour\n0,50\nTxbqilicheng=1000\nTxbLichengjianju=25\n" + range +
         "click CmbOK\n";
}

TEST(BatchFromContours, DrawsWhatTheFileDrawsAgain) {
  for (const PointCoords& origin : test::kOrigins) {
    const auto at = [&](double x, double y) { return PointCoords{origin.x + x, origin.y + y}; };
    test::Job run;
    DrawPlaneContours(run, origin);
    // The scale is set in the form of this first run, and the same entries go into the second job
    // below, so the two drawings differ only in where their sections come from.
    run.Run(test::Pline({at(0, 50), at(100, 60), at(200, 50)}) + "PiLiangSectionByContour\n" +
            test::Typed(at(0, 50)) + "\nTxbqilicheng=1000\nTxbLichengjianju=25\n" +
            "Duanmianleftkuan=30\nDuanmianrightkuan=20\nclick CmbOK\n" + kSettings);
    const Picture cut = SectionsIn(run);
    const auto sections = FiledSections(run);
    // The bent line is about 200.998 long. Stations every 25 from 0 to 200 make nine, and one more
    // just before the end makes ten.
    ASSERT_EQ(sections.size(), 10);
    EXPECT_EQ(cut.ground.size(), sections.size());
    for (const auto& section : sections) {
      // The left width appears as a negative offset and the right width as a positive one. The
      // tolerance is wider than the 1e-9 used below because this test also runs at other origins.
      EXPECT_NEAR(section.front().first, -30, 1e-6);
      EXPECT_NEAR(section.back().first, 20, 1e-6);
      for (const auto& [offset, elevation] : section) EXPECT_GT(elevation, 100);
    }

    test::Job again;
    again.Write("sections.dat", run.Read("data/SectionDataFile.dat"));
    again.Run(std::string("DuanMianByFile\nsections.dat\n") + kSettings);
    // Being exact, this also fails if writing the numbers to the file and reading them back shifts
    // a vertex or alters a label.
    EXPECT_TRUE(SectionsIn(again) == cut);
  }
}

TEST(BatchFromContours, WithoutAnyScaleWritesTheFileAndSaysOnceWhyNothingIsDrawn) {
  test::Job job;
  DrawPlaneContours(job);
  // No scale is typed: the settings form is left by its other button and the question that follows
  // is answered with ok.
  const std::string output = job.Run(test::Pline({{0, 50}, {200, 50}}) +
                                     ContourBatch("Duanmianleftkuan=30\nDuanmianrightkuan=20\n") +
                                     "click CommandButton3\nok\n");
  const std::string message = "还没有设定断面图的比例";
  // Equal positions mean at most one occurrence, but they are also equal when the message is
  // absent, so the next check is needed as well.
  EXPECT_EQ(output.find(message), output.rfind(message));
  EXPECT_NE(output.find(message), std::string::npos);
  EXPECT_TRUE(job.Entities(acad::EntityKind::kPolyline3d).empty());
  EXPECT_EQ(FiledSections(job).size(), 10);
}

TEST(BatchFromContours, LeavesCentrelineAndBoundaryAsTheyAreAndOutOfTheGround) {
  test::Job job;
  DrawPlaneContours(job);
  // The boundary is picked at (210, 50), on its right side. It runs from y = 20 to y = 90 and the
  // centreline lies at y = 50, so the sections reach 40 to the left and 30 to the right.
  job.Run("layer 中线\n" + test::Pline({{0, 50}, {200, 50}}) + "layer 边界\n" +
          test::Pline({{-10, 20}, {210, 20}, {210, 90}, {-10, 90}}, true) + "layer 0\n" +
          ContourBatch("click OptSelectPoly\n") + "210,50\n" + kSettings);
  const auto polylines = job.Entities(acad::EntityKind::kLightweightPolyline);
  std::set<std::string> plain;
  for (const auto* e : polylines) {
    // Polylines with Curve data are left out, so a centreline or boundary that the command had
    // turned into a curve would be absent from the set.
    if (e->As<workbench::Curve>() == nullptr) plain.insert(e->layer->Name());
  }
  EXPECT_EQ(plain, (std::set<std::string>{"0", "中线", "边界"}));  // Contours lie on layer 0.
  EXPECT_TRUE(job.Entities(acad::EntityKind::kLightweightPolyline, "边界")[0]->closed);
  const auto sections = FiledSections(job);
  ASSERT_EQ(sections.size(), 10);
  for (const auto& section : sections) {
    EXPECT_NEAR(section.front().first, -40, 1e-9);
    EXPECT_NEAR(section.back().first, 30, 1e-9);
    // The plane is at 101 or higher wherever these sections reach, so a lower value could not have
    // come from the contours.
    for (const auto& [offset, elevation] : section) EXPECT_GT(elevation, 100);
  }
}

TEST(BatchFromContours, WritesTheSectionDataFileInCrLfLines) {
  test::Job job;
  DrawPlaneContours(job);
  // At x = 0 the section runs from y = 65 down to y = 25. The plane is at 103 where y = 60 and at
  // 102 where y = 40, hence the offsets near -10 and 10. The stations are 0, 30, 60 and one just
  // short of 60, so the last chainage in the file is smaller than the one before it.
  job.Run(test::Pline({{0, 50}, {60, 50}}) +
          "PiLiangSectionByContour\n0,50\nTxbqilicheng=1000\nTxbLichengjianju=30\n"
          "Duanmianleftkuan=15\nDuanmianrightkuan=25\nclick CmbOK\n" +
          kSettings);
  // Offsets from the left end, less the left width; the ends carry the nearest elevation. The
  // last station lies just before the end, and the table's pi leaves its traces.
  EXPECT_EQ(job.Read("data/SectionDataFile.dat"),
            "\"Begin\",1000\r\n-15,103\r\n-10.0000000041021,103\r\n9.99999999589792,102\r\n"
            "25,102\r\n"
            "\"Begin\",1030\r\n-15,106\r\n-10.000000004102,106\r\n9.99999999589789,105\r\n"
            "25,105\r\n"
            "\"Begin\",1060\r\n-15,109\r\n-10.0000000041021,109\r\n9.99999999589789,108\r\n"
            "25,108\r\n"
            "\"Begin\",1059.9999999\r\n-15,109\r\n-10.0000002041022,109\r\n"
            "9.99999979589779,108\r\n25,108\r\n");
}

TEST(BatchFromContours, LaysTheSectionsOutRowByRow) {
  test::Job job;
  DrawPlaneContours(job);
  // Stations every 20 on a line of 100 make six, and the one before the end makes seven: two full
  // rows of three and a single section in the third. The columns stand 250 apart for an entry of
  // 250.5.
  job.Run(test::Pline({{0, 50}, {100, 50}}) +
          "PiLiangSectionByContour\n0,50\nTxbqilicheng=0\nTxbLichengjianju=20\n"
          "Duanmianleftkuan=10\nDuanmianrightkuan=10\nclick CmbOK\n"
          "fmHuiDuanMian_HenBiLi=500\nfmHuiDuanMian_ZongBiLi=100\nTextBox8=3\nTextBox10=250.5\n"
          "fmHuiDuanMian_HenZuoBiao=1000\nfmHuiDuanMian_ZongZuoBiao=-40\nclick CommandButton2\n");
  // The left border of each table: at 12 times the vertical factor left of the cell.
  std::vector<std::pair<double, double>> borders;
  for (const auto* e : job.Entities(acad::EntityKind::kLine)) {
    const PointList& v = e->vertices;
    // Keeps only vertical lines of colour 3 that are 160 high and stand on the column grid. The
    // grid begins at 880 because the origin is 1000, the factor at 1:100 is 10, and 12 * 10 = 120
    // is taken off.
    if (e->color == 3 && v[0].x == v[1].x && v[1].y - v[0].y == 160 &&
        std::fmod(v[0].x - 880, 250) == 0) {
      borders.emplace_back(v[0].x, v[1].y);
    }
  }
  EXPECT_THAT(borders, ElementsAre(std::pair(880.0, -40.0), std::pair(1130.0, -40.0),
                                   std::pair(1380.0, -40.0), std::pair(880.0, -240.0),
                                   std::pair(1130.0, -240.0), std::pair(1380.0, -240.0),
                                   std::pair(880.0, -440.0)));
}

TEST(BatchFromPoints, SamplesEachSectionFromTheLeftEndAndFailsWhenTheFileCannotBeWritten) {
  test::Job job;
  for (const PointCoords& p : test::GridPoints(60, 2, {-20, 0}))
    job.Drawing().ModelSpace().AddPoint(p);
  const std::string script =
      test::Pline({{0, 50}, {60, 50}}) +
      "PiLiangSectionByPoint\n0,50\nTxbqilicheng=0\nTxbLichengjianju=30\nTbxCadianjianju=5\n"
      "Duanmianleftkuan=10\nDuanmianrightkuan=15\nclick Optionpoint\nclick CmbOK\n" +
      kSettings;
  job.Run(script);
  const auto sections = FiledSections(job);
  ASSERT_EQ(sections.size(), 4);
  std::vector<double> offsets;
  // The section is 25 wide, so a spacing of 5 gives six samples; counted from the left end less
  // the left width of 10, they run from -10 to 15.
  for (const auto& [offset, elevation] : sections[0]) offsets.push_back(offset);
  EXPECT_THAT(offsets, ElementsAre(-10, -5, 0, 5, 10, 15));
  EXPECT_EQ(job.Entities(acad::EntityKind::kPolyline3d).size(), 4);

  // Without its folder the data file cannot be created, which makes the second run of the same
  // script fail.
  std::filesystem::remove_all(job.Path("data"));
  const test::Outcome failed = job.Try(script);
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.errors, HasSubstr("SectionDataFile.dat"));
  // Four sections from each run: those of the second stay in the drawing although its file could
  // not be written.
  EXPECT_EQ(job.Entities(acad::EntityKind::kPolyline3d).size(), 8);
}

TEST(BatchFromPoints, RefusesWhatTheDrawingCannotHoldBeforeDrawingAnything) {
  // Few samples, but each of the 201 sections has nearly the most grid lines: 64 million vertices.
  test::Job job;
  // Each station has a point on both ends of its section: at x = 7 the left end (7, 60) is at
  // 99990 and the right end (7, 40) at 1. This height difference is what makes the tables so
  // large.
  for (int x = 0; x <= 200; ++x) {
    job.Drawing().ModelSpace().AddPoint({double(x), 40, 1});
    job.Drawing().ModelSpace().AddPoint({double(x), 60, 99990});
  }
  // An older file is put in place to show that the refusal comes before the data file is
  // rewritten.
  job.Write("data/SectionDataFile.dat", "\"Begin\",0\r\n");
  const test::Outcome outcome =
      job.Try(test::Pline({{0, 50}, {200, 50}}) +
              "PiLiangSectionByPoint\n0,50\nTxbqilicheng=0\nTxbLichengjianju=1\nTbxCadianjianju=5\n"
              "Duanmianleftkuan=10\nDuanmianrightkuan=10\nclick Optionpoint\nclick CmbOK\n" +
              kSettings);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.errors, HasSubstr("断面图的顶点将超过 50000000 个，图形容纳不下"));
  EXPECT_THAT(job.Entities(acad::EntityKind::kPolyline3d), testing::IsEmpty());
  EXPECT_THAT(job.Entities(acad::EntityKind::kText), testing::IsEmpty());
  EXPECT_EQ(job.Read("data/SectionDataFile.dat"), "\"Begin\",0\r\n");
}

TEST(BatchFromPoints, TakesAnOpenBoundaryWithAllItsVertices) {
  test::Job job;
  for (const PointCoords& p : test::GridPoints(60, 2, {-20, 0})) {
    job.Drawing().ModelSpace().AddPoint(p);
  }
  // Left open, the outline closes along x = -10, where no section line reaches.
  job.Run(test::Pline({{0, 50}, {60, 50}}) +
          test::Pline({{-10, 20}, {70, 20}, {70, 90}, {-10, 90}}) +
          "PiLiangSectionByPoint\n0,50\nTxbqilicheng=0\nTxbLichengjianju=30\nTbxCadianjianju=5\n"
          "click OptSelectPoly\nclick Optionpoint\nclick CmbOK\n30,20\n\n" +
          kSettings);
  const auto sections = FiledSections(job);
  ASSERT_EQ(sections.size(), 4);
  // If the last vertex were lost, the outline would be a triangle whose long side passes x = 0 at
  // y = 28.75, and the first section could not reach -40.
  for (const auto& section : sections) {
    EXPECT_NEAR(section.front().first, -40, 1e-9);
    EXPECT_NEAR(section.back().first, 30, 1e-9);
  }
}

TEST(BatchFromPoints, RefusesADrawingWithoutSurveyPoints) {
  test::Job job;
  const std::string output = job.Run(
      test::Pline({{0, 50}, {60, 50}}) +
      "PiLiangSectionByPoint\n0,50\nTxbqilicheng=0\nTxbLichengjianju=30\nTbxCadianjianju=5\n"
      "Duanmianleftkuan=10\nDuanmianrightkuan=15\nclick CmbOK\n");
  EXPECT_THAT(output, HasSubstr("程序不能继续执行,可能有以下原因："));
  // The command gives up before it creates the data file, so no empty file is left for a later
  // reading.
  EXPECT_FALSE(std::filesystem::exists(job.Path("data/SectionDataFile.dat")));
}

TEST(BatchOptions, ShowTheEndChainageCheckTheEntriesAndOfferTheMarkerBlock) {
  test::Job job;
  const std::string output =
      job.Run(test::Pline({{0, 0}, {123.45678, 0}}) +
              "PiLiangSectionByPoint\n1,0\nTxbqilicheng=1000\nTxbLichengjianju=-0\nclick CmbOK\n"
              "TxbLichengjianju=10\nTbxCadianjianju=5\nDuanmianleftkuan=2\nDuanmianrightkuan=20\n"
              "click Optionpoint\nclick Optionblock\nclick CmbOK\ncancel\nclick OptSelectPoly\n"
              "click CmbOK\n\ncancel\n"
              // Left loaded by the command that ended early, the form shows what it held.
              "PiLiangSectionByPoint\n1,0\nclose\n");
  // A spacing of -0 counts as zero. In the next attempt the sample spacing of 5 exceeds the left
  // width of 2 but not the right width of 20, so only the left one is reported.
  EXPECT_THAT(output, HasSubstr("[值错误] 桩号间距不能为零值!"));
  EXPECT_THAT(output, HasSubstr("[提醒您] 取样间距已大于断面左边宽度!"));
  EXPECT_THAT(output, Not(HasSubstr("断面右边宽度!")));
  EXPECT_THAT(output, HasSubstr("[Geoplanix] 你没有选取到对象"));
  // Only the last display of the form is examined, since the earlier ones contain some of the same
  // entries. The end chainage is 1000 + 123.45678, shown to three decimals, and the widths are
  // disabled while the boundary option is chosen.
  const std::string again = output.substr(output.rfind("窗体 PiLiangSection"));
  EXPECT_THAT(again,
              AllOf(HasSubstr("TxbZonglicheng=1123.457"), HasSubstr("CblKuaMing=Blpoint"),
                    HasSubstr("Duanmianleftkuan=2  (不可用)"), HasSubstr("OptSelectPoly (*)")));
}

}  // namespace
}  // namespace geoplanix
