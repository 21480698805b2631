// The main road of a surveyor's work in the window: toolbar, picks, file dialog and forms give the
// drawing that the same answers in a script give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QToolButton>

#include "support/ground.h"
#include "support/job.h"
#include "text/numbers.h"
#include "window_job.h"
#include "workbench/drawing/selection.h"

namespace geoplanix::test {
namespace {

/// Contours at every metre of the plane z = 100 + 0.1 x + 0.05 y, as flat polylines.
void DrawPlaneContours(workbench::Drawing& drawing) {
  // The ground rises from 102.5 at 0,50 to 122.5 at 200,50, the two ends of the centreline, so
  // levels 90 to 140 leave contours to spare on both sides.
  for (int level = 90; level <= 140; ++level) {
    PointList line;
    // The plane solved for y at two values of x. Contours of a plane are straight, so two points
    // are enough: level 100 runs from -100,200 to 300,-600.
    for (const double x : {-100.0, 300.0}) line.push_back({x, (level - 100 - 0.1 * x) / 0.05});
    drawing.SetElevation(drawing.ModelSpace().AddLightWeightPolyline(line, false), level);
  }
}

const std::string kCentreline = "pline 0,50 100,60 200,50";

// Searches the window's whole widget tree by object name, which for a tool button is the name of
// its command. A missing button throws with that name instead of handing on a null pointer.
QToolButton* Button(WindowJob& job, const char* command) {
  auto* button = job.Window().findChild<QToolButton*>(command);
  if (button == nullptr) throw std::runtime_error(std::string("no button ") + command);
  return button;
}

/// Fills the section drawing settings and presses OK.
void SettleSheet(WindowJob& job) {
  // The call only queues the step, which runs inside Go. So job must live until then, and the call
  // must stand where this form comes up among the other steps.
  job.When([&] { return job.ShownForm("HuiDuanMian") != nullptr; },
           [&] {
             QDialog& form = *job.ShownForm("HuiDuanMian");
             WindowJob::ExpectNothingClipped(form);
             // Taken before the boxes are filled, so the picture shows the form as it opened.
             WindowJob::Keep(form, "form-HuiDuanMian");
             WindowJob::Fill(form, "fmHuiDuanMian_HenBiLi", "500");
             WindowJob::Fill(form, "fmHuiDuanMian_ZongBiLi", "100");
             WindowJob::Fill(form, "TextBox8", "2");
             WindowJob::Click(form.findChild<QWidget*>("CommandButton2"));
           });
}

TEST(Road, BatchSectionsFromContoursByButtonPickAndForms) {
  Job console;
  DrawPlaneContours(console.Drawing());
  // The script answers the pick with 0,50, the first vertex of the centreline, and then goes
  // through the boxes and buttons of both forms in the order in which the window's steps do.
  console.Run(kCentreline + "\nPiLiangSectionByContour\n0,50\nTxbqilicheng=1000\n" +
              "TxbLichengjianju=25\nDuanmianleftkuan=30\nDuanmianrightkuan=20\nclick "
              "CmbOK\nfmHuiDuanMian_HenBiLi=500\n" +
              "fmHuiDuanMian_ZongBiLi=100\nTextBox8=2\nclick CommandButton2\n");

  WindowJob job;
  DrawPlaneContours(job.Drawing());
  job.Type(kCentreline);
  // Read after the contours and the centreline are drawn but before the command runs, so it parts
  // what was there before from what the command adds.
  const std::uint32_t sheets_from = job.Drawing().IdLimit();
  // A pick is turned into a pixel through the current view, so the centreline must be on the
  // canvas first.
  job.ZoomExtents();
  job.Then([&] { WindowJob::Click(Button(job, "PiLiangSectionByContour")); });
  // 150,55 is the middle of the centreline's second segment, while the script picks a vertex. Both
  // points lie on the same polyline, so the answers mean the same.
  job.When([&] { return job.Window().IsAsking(); }, [&] { job.Click({150, 55}); });
  job.When([&] { return job.ShownForm("PiLiangByContour") != nullptr; },
           [&] {
             QDialog& form = *job.ShownForm("PiLiangByContour");
             WindowJob::ExpectNothingClipped(form);
             WindowJob::Keep(form, "form-PiLiangByContour");
             WindowJob::Fill(form, "Txbqilicheng", "1000");
             WindowJob::Fill(form, "TxbLichengjianju", "25");
             WindowJob::Fill(form, "Duanmianleftkuan", "30");
             WindowJob::Fill(form, "Duanmianrightkuan", "20");
             WindowJob::Click(form.findChild<QWidget*>("CmbOK"));
           });
  SettleSheet(job);
  // The drawings can be compared only once the steps have run and the command has ended, so a
  // false result stops the test here.
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(Described(job.Drawing()), Described(console.Drawing()));
  // The sheets alone, without the contours and the centreline that they overlap.
  for (std::uint32_t id = 0; id < sheets_from; ++id) {
    if (job.Drawing().Exists(acad::ObjectId{id}))
      job.Drawing().SetVisible(acad::ObjectId{id}, false);
  }
  job.ZoomExtents();
  WindowJob::Keep(job.Window(), "section-sheets");
  // The first sheet close up: the sheets stand in two columns of five rows.
  const Box sheets = job.Drawing().Extent();
  // With five rows a sheet takes about a fifth of the height, so a quarter of it shows the lowest
  // sheet with a strip to spare.
  job.Window().CurrentSession().ZoomWindow(
      {sheets.min_x, sheets.min_y},
      {sheets.min_x + sheets.Width() / 2, sheets.min_y + sheets.Height() / 4});
  job.Canvas().RepaintNow();
  WindowJob::Keep(job.Window(), "section-sheet");
}

TEST(Road, SectionSheetFromAFileByButtonFileDialogAndForm) {
  Job console;
  // Two sections, each a "Begin" line and three pairs of numbers. One string feeds both jobs, so a
  // difference between the drawings cannot come from the data.
  const std::string sections =
      "\"Begin\",1000\r\n-20,101.5\r\n0,102.25\r\n15,101\r\n"
      "\"Begin\",1025\r\n-20,103\r\n0,103.5\r\n15,102.75\r\n";
  console.Write("sections.dat", sections);
  console.Run(
      "DuanMianByFile\nsections.dat\nfmHuiDuanMian_HenBiLi=500\nfmHuiDuanMian_ZongBiLi=100\n"
      "TextBox8=2\nclick CommandButton2\n");

  WindowJob job;
  job.Write("sections.dat", sections);
  job.Then([&] { WindowJob::Click(Button(job, "DuanMianByFile")); });
  job.When([] { return WindowJob::Front<QFileDialog>() != nullptr; },
           [&] {
             QFileDialog& dialog = *WindowJob::Front<QFileDialog>();
             EXPECT_EQ(dialog.windowTitle(), "打开断面数据文件");
             dialog.selectFile(QString::fromStdString(job.Path("sections.dat").string()));
             // QFileDialog declares its own accept as protected. It is virtual and public in
             // QDialog, so the call through the base class still reaches it.
             static_cast<QDialog&>(dialog).accept();
           });
  SettleSheet(job);
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(Described(job.Drawing()), Described(console.Drawing()));
}

TEST(Road, SurveyPointsFromAFileByButtonAnswerAndFileDialog) {
  std::string points;
  int number = 0;
  for (const PointCoords& p : RandomPoints(40, 200, 7, kSurveyOrigin)) {
    // Each line holds a number counted from 1, an empty field, then x, y and z, written by the
    // same two functions that Described uses for vertices.
    points += std::to_string(++number) + ",," + Typed(p) + "," + ExactText(p.z) + "\r\n";
  }
  Job console;
  console.Write("site.dat", points);
  console.Run("GCZanGaoCeng\n1.5\nsite.dat\n");

  WindowJob job;
  job.Write("site.dat", points);
  job.Then([&] { WindowJob::Click(Button(job, "GCZanGaoCeng")); });
  // The command asks for the number before the file, and steps run strictly in the order of the
  // queue, so this one must come ahead of the dialog's.
  job.When([&] { return job.Window().IsAsking(); }, [&] { job.Type("1.5"); });
  job.When([] { return WindowJob::Front<QFileDialog>() != nullptr; },
           [&] {
             QFileDialog& dialog = *WindowJob::Front<QFileDialog>();
             dialog.selectFile(QString::fromStdString(job.Path("site.dat").string()));
             static_cast<QDialog&>(dialog).accept();
           });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(Described(job.Drawing()), Described(console.Drawing()));
  job.ZoomExtents();
  WindowJob::Keep(job.Window(), "survey-points");
}

}  // namespace
}  // namespace geoplanix::test
