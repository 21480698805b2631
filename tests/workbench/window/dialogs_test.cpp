/*
 * Drives the window as a user would, with typed keys, menu items and Qt's own dialogs, and checks
 * both what the calls return and what the drawing, the title and the command log show afterwards.
 * Since a modal dialog holds up the code that opens it, a test first queues the opening call with
 * `Then`, next queues with `When` a step that waits for the dialog and answers it, and then runs
 * both with `Go`. Results travel out through variables that the queued lambdas capture by
 * reference, so they are read only after `Go`. Steps that open several dialogs must be queued in
 * the order in which the dialogs appear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QSettings>
#include <QTest>

#include "window_job.h"

namespace geoplanix::test {
namespace {

using platform::Button;
using platform::Buttons;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(CommandLine, CompletesCommandNamesAndRecallsWhatWasEntered) {
  WindowJob job;
  QLineEdit& line = job.Window().Commands().Line();
  line.setFocus();
  QTest::keyClicks(&line, "layer ");
  line.insert("路");  // Typed through an input method, which key events do not stand for.
  QTest::keyClick(&line, Qt::Key_Return);
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "路");
  // No Return follows: the completion is already in the line after five letters. The comparison is
  // in lower case, so how the command's name is capitalised does not matter.
  QTest::keyClicks(&line, "setla");
  EXPECT_EQ(line.text().toLower(), "setlayer");
  // Up replaces the half-entered "setlayer" with the last line that was entered, argument
  // included. Down from that newest line gives an empty line, not the text that stood there
  // before.
  QTest::keyClick(&line, Qt::Key_Up);
  EXPECT_EQ(line.text(), "layer 路");
  QTest::keyClick(&line, Qt::Key_Down);
  EXPECT_EQ(line.text(), "");
}

TEST(Dialogs, MessageBoxesGiveTheButtonPressed) {
  const struct {
    Buttons buttons;
    QMessageBox::StandardButton pressed;
    Button given;
  } cases[] = {
      {Buttons::kOk, QMessageBox::Ok, Button::kOk},
      {Buttons::kOkCancel, QMessageBox::Cancel, Button::kCancel},
      {Buttons::kRetryCancel, QMessageBox::Retry, Button::kRetry},
  };
  WindowJob job;
  for (const auto& one : cases) {
    // The first case expects this starting value too, so only the other two, with Cancel and
    // Retry, prove that the answer is passed on.
    Button result = Button::kOk;
    // The lambda refers to `result` and `one`, which live for one round of the loop, so `Go` has
    // to run before the round ends.
    job.Then([&] {
      result = job.Window().ShowMessage({"第一行\r\n第二行", "提醒您", {}, one.buttons});
    });
    job.When([] { return WindowJob::Front<QMessageBox>() != nullptr; },
             [&] {
               QMessageBox& box = *WindowJob::Front<QMessageBox>();
               EXPECT_EQ(box.windowTitle(), "提醒您");
               // The message was given with a carriage return and line feed; the box must hold a
               // bare line feed.
               EXPECT_EQ(box.text(), "第一行\n第二行");
               WindowJob::Click(box.button(one.pressed));
             });
    ASSERT_TRUE(job.Go());
    EXPECT_EQ(result, one.given);
  }
  EXPECT_THAT(job.Window().Commands().Text().toStdString(), HasSubstr("[提醒您] 第一行"));
}

TEST(Dialogs, FileDialogKeepsTheFilterAndAddsNoExtension) {
  WindowJob job;
  std::optional<std::string> chosen;
  using namespace std::string_literals;
  // The `s` suffix keeps the embedded nulls; built from a plain literal, the string would end at
  // the first one. Labels and patterns alternate, each closed by a null. The first label already
  // names its pattern and gets no second one, while "所有文件" is shown as "所有文件 (*.*)".
  const std::string filter = "数据文件  (*.Dat)\0*.Dat\0所有文件\0*.*\0"s;
  job.Then([&] { chosen = job.Window().ChooseFile({true, "请输入文件名：", filter}); });
  job.When([] { return WindowJob::Front<QFileDialog>() != nullptr; },
           [&] {
             QFileDialog& dialog = *WindowJob::Front<QFileDialog>();
             EXPECT_EQ(dialog.windowTitle(), "请输入文件名：");
             // Qt shows a run of blanks as one.
             EXPECT_THAT(dialog.nameFilters(), ElementsAre("数据文件 (*.Dat)", "所有文件 (*.*)"));
             EXPECT_EQ(dialog.selectedNameFilter(), "数据文件 (*.Dat)");
             dialog.selectFile(QString::fromStdString(job.Path("survey").string()));
             // `accept` is protected in `QFileDialog` but public in `QDialog`. The call is
             // virtual, so through the base it still runs the file dialog's own version.
             static_cast<QDialog&>(dialog).accept();
           });
  ASSERT_TRUE(job.Go());
  // The name comes back as "survey" although the filter in force is *.Dat.
  EXPECT_EQ(chosen, job.Path("survey").string());

  // `chosen` still holds the path from the first dialog, so the empty result below can come only
  // from the rejection.
  job.Then([&] { chosen = job.Window().ChooseFile({false, "请输入数据文件", filter}); });
  job.When([] { return WindowJob::Front<QFileDialog>() != nullptr; },
           [] { WindowJob::Front<QFileDialog>()->reject(); });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(chosen, std::nullopt);
}

TEST(Dialogs, ColourAndFontComeFromQtsDialogs) {
  WindowJob job;
  std::optional<platform::Rgb> color;
  job.Then([&] { color = job.Window().ChooseColor(); });
  job.When([] { return WindowJob::Front<QColorDialog>() != nullptr; },
           [] {
             WindowJob::Front<QColorDialog>()->setCurrentColor(QColor(0x12, 0x34, 0x56));
             WindowJob::Front<QColorDialog>()->accept();
           });
  std::optional<platform::Font> font;
  job.Then(
      [&] { font = job.Window().ChooseFont({.name = "Times New Roman", .size_in_tenths = 120}); });
  job.When([] { return WindowJob::Front<QFontDialog>() != nullptr; },
           [] {
             // Starting from the dialog's current font changes the size alone.
             QFont larger = WindowJob::Front<QFontDialog>()->currentFont();
             larger.setPointSize(14);
             WindowJob::Front<QFontDialog>()->setCurrentFont(larger);
             WindowJob::Front<QFontDialog>()->accept();
           });
  ASSERT_TRUE(job.Go());
  // Red is in the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
  EXPECT_EQ(color, 0x563412);  // 0x00BBGGRR
  ASSERT_TRUE(font.has_value());
  // 14 points are 140 tenths, unlike the 120 that the dialog was given.
  EXPECT_EQ(font->size_in_tenths, 140);
}

TEST(Dialogs, PrintAndPageSetupComeFromQtsDialogs) {
  WindowJob job;
  std::optional<platform::PrintJob> print;
  // Accepted without a change, the dialog must hand back the copies and the page limits given
  // here: 2 copies, pages 1 to 9.
  job.Then([&] { print = job.Window().ChoosePrintJob({2, 1, 3, 1, 9}); });
  job.When([] { return WindowJob::Front<QPrintDialog>() != nullptr; },
           [] { WindowJob::Front<QPrintDialog>()->accept(); });
  std::optional<platform::PageSetup> page;
  job.Then([&] { page = job.Window().ChoosePageSetup(); });
  job.When([] { return WindowJob::Front<QPageSetupDialog>() != nullptr; },
           [] { WindowJob::Front<QPageSetupDialog>()->accept(); });
  ASSERT_TRUE(job.Go());
  ASSERT_TRUE(print.has_value());
  EXPECT_EQ(print->copies, 2);
  EXPECT_EQ(print->min_page, 1);
  EXPECT_EQ(print->max_page, 9);
  ASSERT_TRUE(page.has_value());
  // Lengths are in hundredths of a millimetre, so an A4 sheet would be 21000 by 29700.
  EXPECT_GT(page->paper_width, 10000);  // more than 10 cm
  EXPECT_GT(page->paper_height, page->margin_top + page->margin_bottom);
}

// Searches everything below the window and returns the first action whose text starts with `text`,
// so an ending such as dots or a shortcut does not matter. It throws when there is none, which
// lets callers use the result without a check. The window keeps ownership of the action.
QAction* MenuItem(WindowJob& job, const QString& text) {
  for (QAction* action : job.Window().findChildren<QAction*>()) {
    if (action->text().startsWith(text)) return action;
  }
  throw std::runtime_error("no menu item " + text.toStdString());
}

// "Save as" asks for the name in a file dialog, and saves as the command line would.
TEST(Menu, SaveAsTakesTheNameFromTheFileDialog) {
  WindowJob job;
  QAction* save_as = MenuItem(job, "另存为");
  job.Then([&] { save_as->trigger(); });
  job.When([] { return WindowJob::Front<QFileDialog>() != nullptr; },
           [&] {
             WindowJob::Front<QFileDialog>()->selectFile(
                 QString::fromStdString(job.Path("site.dxf").string()));
             static_cast<QDialog*>(WindowJob::Front<QFileDialog>())->accept();
           });
  ASSERT_TRUE(job.Go());
  EXPECT_THAT(job.Window().Commands().Text().toStdString(),
              HasSubstr("命令: save " + job.Path("site.dxf").string()));
}

// Cancel gives up the opening altogether: no file is asked for, and the polyline stays and still
// counts as unsaved.
TEST(Menu, OpeningOverUnsavedChangesAsksFirst) {
  WindowJob job;
  job.Type("pline 0,0 10,0");
  bool dialog_shown = false;
  job.Then([&] { MenuItem(job, "打开")->trigger(); });
  job.When([] { return WindowJob::Front<QMessageBox>() != nullptr; },
           [&] {
             EXPECT_THAT(WindowJob::Front<QMessageBox>()->text().toStdString(),
                         HasSubstr("是否保存"));
             WindowJob::Click(WindowJob::Front<QMessageBox>()->button(QMessageBox::Cancel));
             dialog_shown = WindowJob::Front<QFileDialog>() != nullptr;
           });
  ASSERT_TRUE(job.Go());
  EXPECT_FALSE(dialog_shown);
  EXPECT_TRUE(job.Window().HasUnsavedChanges());
  EXPECT_EQ(job.Drawing().ModelSpace().Items().size(), 1U);
}

/// Answers the next file dialog with `path`.
void ChooseInFileDialog(WindowJob& job, const std::filesystem::path& path) {
  // `path` is captured by value because the step runs in `Go`, after this function has returned
  // and a temporary passed by the caller is gone.
  job.When([] { return WindowJob::Front<QFileDialog>() != nullptr; },
           [path] {
             WindowJob::Front<QFileDialog>()->selectFile(QString::fromStdString(path.string()));
             static_cast<QDialog*>(WindowJob::Front<QFileDialog>())->accept();
           });
}

// Queues a click on `button` in the next message box. The box must offer that button, since
// `QMessageBox::button` gives null for one it does not have.
void AnswerMessageBox(WindowJob& job, QMessageBox::StandardButton button) {
  job.When([] { return WindowJob::Front<QMessageBox>() != nullptr; },
           [button] { WindowJob::Click(WindowJob::Front<QMessageBox>()->button(button)); });
}

// A drawing goes to a file by "save as", its later changes by the question before "open", and a
// drawing with an entity the window cannot show comes in with that entity kept and counted.
TEST(Menu, SavesAndOpensRealFilesAndAsksBeforeLosingChanges) {
  WindowJob job;
  // The line can be shown; the hatch, which has a pattern name but no boundary, is the one entity
  // counted as kept but not shown.
  job.Write("survey.dxf",
            "  0\nSECTION\n  2\nENTITIES\n"
            "  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n"
            "  0\nHATCH\n  8\n0\n  2\nSOLID\n"
            "  0\nENDSEC\n  0\nEOF\n");
  job.Type("pline 0,0 10,0");
  job.Then([&] { MenuItem(job, "另存为")->trigger(); });
  ChooseInFileDialog(job, job.Path("site.dxf"));
  // These checks are a queued step of their own, so that they see the window after the saving and
  // before the next polyline makes the drawing unsaved again.
  job.Then([&] {
    EXPECT_FALSE(job.Window().HasUnsavedChanges());
    EXPECT_THAT(job.Window().windowTitle().toStdString(), HasSubstr("site.dxf"));
    EXPECT_THAT(job.Window().windowTitle().toStdString(), Not(HasSubstr("*")));
  });
  job.Then([&] { job.Type("pline 0,10 10,10"); });
  job.Then([&] {
    EXPECT_THAT(job.Window().windowTitle().toStdString(), HasSubstr("*"));
    MenuItem(job, "打开")->trigger();
  });
  // The question comes before the file dialog. Saving here asks for no name, as the drawing
  // already belongs to site.dxf, so the one file dialog that follows is for opening.
  AnswerMessageBox(job, QMessageBox::Save);
  ChooseInFileDialog(job, job.Path("survey.dxf"));
  ASSERT_TRUE(job.Go());
  EXPECT_THAT(job.Window().Commands().Text().toStdString(),
              HasSubstr("有 1 个对象会原样保留，但不能显示。"));
  // The line and the hatch: an entity that cannot be shown is still an item of the drawing.
  EXPECT_EQ(job.Drawing().ModelSpace().Items().size(), 2U);
  EXPECT_FALSE(job.Window().HasUnsavedChanges());
  EXPECT_THAT(job.Window().windowTitle().toStdString(), HasSubstr("survey.dxf"));

  // The file dialogs keep their history in the tests' own settings, not in the user's.
  const QSettings settings(QSettings::UserScope, "QtProject");
  const char* home = std::getenv("HOME");
  EXPECT_THAT(settings.fileName().toStdString(),
              AllOf(StartsWith(std::filesystem::temp_directory_path().string()),
                    Not(StartsWith(home != nullptr ? home : "/"))));
  EXPECT_THAT(settings.value("FileDialog/lastVisited").toString().toStdString(),
              HasSubstr(job.Path("").parent_path().string()));

  // The question saved the second polyline too.
  job.Type("open " + job.Path("site.dxf").string());
  ASSERT_TRUE(job.Go());
  // One polyline was drawn before "save as" and one after it.
  EXPECT_EQ(job.Drawing().ModelSpace().Items().size(), 2U);
  EXPECT_FALSE(job.Window().HasUnsavedChanges());
}

// Changes given up for a drawing that then fails to open are still there, and still unsaved.
TEST(Menu, AFailedOpenKeepsTheDrawingAndItsChanges) {
  WindowJob job;
  job.Type("pline 0,0 10,0");
  // The first line of a DXF file must be a group code, so reading fails at once.
  job.Write("broken.dxf", "no drawing at all\n");
  job.Then([&] { MenuItem(job, "打开")->trigger(); });
  // Discard only lets the opening go on. The old drawing may be dropped once the new one has been
  // read, not at this click.
  job.When([] { return WindowJob::Front<QMessageBox>() != nullptr; },
           [] { WindowJob::Click(WindowJob::Front<QMessageBox>()->button(QMessageBox::Discard)); });
  job.When([] { return WindowJob::Front<QFileDialog>() != nullptr; },
           [&] {
             WindowJob::Front<QFileDialog>()->selectFile(
                 QString::fromStdString(job.Path("broken.dxf").string()));
             static_cast<QDialog*>(WindowJob::Front<QFileDialog>())->accept();
           });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(job.Drawing().ModelSpace().Items().size(), 1U);
  EXPECT_TRUE(job.Window().HasUnsavedChanges());
  // A failed opening must also end the command, or the window would stay busy.
  EXPECT_FALSE(job.Window().IsBusy());
}

}  // namespace
}  // namespace geoplanix::test
