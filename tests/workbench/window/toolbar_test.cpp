/*
 * Checks how macro text becomes a command name and how the buttons of the tool panel behave in a
 * live window. The tests that click a button queue the click and the answer to its prompt, and Go
 * then runs both. One of them does the same work as a script in a Job and compares the two
 * drawings through Described. Others read the text of the command line to see what the user was
 * told after a cancelled or mistyped command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFrame>
#include <QToolButton>

#include "support/job.h"
#include "text/numbers.h"
#include "window_job.h"
#include "workbench/drawing/selection.h"
#include "workbench/window/tool_panel.h"

namespace geoplanix::test {
namespace {

using testing::ElementsAre;
using workbench::MacroCommand;
using workbench::ToolPanel;

// The cases cover a prefix in either letter case, a procedure with and without a module before the
// dot, and a plain command, which loses its surrounding blanks and newline.
TEST(MacroCommand, TakesTheProcedureAfterTheModule) {
  EXPECT_EQ(MacroCommand("-vbarun C:/geoplanix/terratools.dvb!GC.GCZanGaoCeng\n"), "GCZanGaoCeng");
  EXPECT_EQ(MacroCommand("-VBARUN c:/geoplanix/terratools.dvb!gc.GoZorvel\n"), "GoZorvel");
  EXPECT_EQ(MacroCommand("-vbarun x.dvb!Plain"), "Plain");
  EXPECT_EQ(MacroCommand("  help\n"), "help");
}

TEST(Toolbar, ShowsEveryButtonReadablyInItsGroups) {
  WindowJob job;
  auto* panel = job.Window().findChild<ToolPanel*>("工程应用");
  ASSERT_NE(panel, nullptr);
  const auto buttons = panel->findChildren<QToolButton*>();
  // The lines below index the first and the last button, so a wrong number has to stop the test.
  // The group sizes further down add up to the same 40.
  ASSERT_EQ(buttons.size(), 40);
  EXPECT_EQ(buttons[0]->text(), "展高程点");
  EXPECT_EQ(buttons[0]->statusTip(), "从数据文件中展高程点");
  EXPECT_EQ(buttons[0]->objectName(), "GCZanGaoCeng");
  EXPECT_EQ(buttons[39]->objectName(), "GoZorvel");
  // Each group ends in a separator, the last group too.
  std::vector<int> group_sizes;
  int in_group = 0;
  for (QObject* child : buttons[0]->parentWidget()->children()) {
    if (qobject_cast<QToolButton*>(child) != nullptr) ++in_group;
    // Labels are frames in Qt too, so the shape is checked as well as the type. A separator closes
    // its group: the count is stored and set back to 0.
    if (auto* line = qobject_cast<QFrame*>(child); line && line->frameShape() == QFrame::HLine) {
      group_sizes.push_back(std::exchange(in_group, 0));
    }
  }
  EXPECT_THAT(group_sizes, ElementsAre(4, 10, 7, 4, 5, 5, 5));
  // Readable: no button's text is cut.
  for (const QToolButton* button : buttons) {
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
        << button->text().toStdString();
  }
  WindowJob::Keep(job.Window(), "toolbar");
}

// What a surveyor does with the mouse gives the same drawing as the script that types it.
TEST(Toolbar, ButtonAndPickMakeTheDrawingThatTheScriptMakes) {
  // The first polyline lies on its own layer, and the current layer is then set back to 0, so the
  // pick at 50,0 visibly changes the current layer.
  const std::string setup = "layer 路线\npline 0,0 100,0 100,50\nlayer 0\npline 0,20 50,20\n";
  Job console;
  console.Run(setup + "SetLayer\n50,0\n");

  WindowJob job;
  for (std::string_view line :
       {"layer 路线", "pline 0,0 100,0 100,50", "layer 0", "pline 0,20 50,20"}) {
    job.Type(std::string(line));
  }
  // Object names are matched by case: the button is "Setlayer", though the script types
  // "SetLayer".
  auto* button = job.Window().findChild<QToolButton*>("Setlayer");
  ASSERT_NE(button, nullptr);
  job.Then([&] { WindowJob::Click(button); });
  job.When([&] { return job.Window().IsAsking(); }, [&] { job.Click({50, 0}); });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "路线");
  EXPECT_EQ(Described(job.Drawing()), Described(console.Drawing()));
}

TEST(Toolbar, NoButtonStartsASecondCommandInsideTheFirst) {
  WindowJob job;
  job.Type("pline 0,0 10,0");
  auto* set_layer = job.Window().findChild<QToolButton*>("Setlayer");
  auto* open_layer = job.Window().findChild<QToolButton*>("openLayer");
  ASSERT_NE(open_layer, nullptr);
  bool refused = false;
  job.Then([&] { WindowJob::Click(set_layer); });
  job.When([&] { return job.Window().IsAsking(); },
           [&] {
             EXPECT_FALSE(open_layer->isEnabled());
             // Tried while the first command still waits for its pick, so Run must turn it down
             // and return false.
             refused = !job.Window().Run("OpenLayer");
             // Ends the waiting pick; Go does not return true while a command is still busy.
             job.PressEscape();
           });
  ASSERT_TRUE(job.Go());
  EXPECT_TRUE(refused);
  EXPECT_TRUE(open_layer->isEnabled());
  EXPECT_THAT(job.Window().Commands().Text().toStdString(),
              testing::HasSubstr("命令：没有选定对象"));
}

TEST(Toolbar, AFailureLeavesTheWindowUsable) {
  WindowJob job;
  job.Type("layer a<b");
  job.Type("frobnicate");
  // A valid command after two failures shows that the window still takes input and acts on it.
  job.Type("layer 地形");
  const std::string text = job.Window().Commands().Text().toStdString();
  EXPECT_THAT(text, testing::HasSubstr("无效的名称"));
  EXPECT_THAT(text, testing::HasSubstr("未知命令“frobnicate”"));
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "地形");
  EXPECT_FALSE(job.Window().IsBusy());
}

}  // namespace
}  // namespace geoplanix::test
