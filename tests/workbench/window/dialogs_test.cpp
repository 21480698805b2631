#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QTest>

#include "window_job.h"

namespace geoplanix::test {
namespace {

using platform::Button;
using platform::Buttons;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(CommandLine, CompletesCommandNamesAndRecallsWhatWasEntered) {
  WindowJob job;
  QLineEdit& line = job.Window().Commands().Line();
  line.setFocus();
  QTest::keyClicks(&line, "layer ");
  line.insert("路");  // Typed through an input method, which key events do not stand for.
  QTest::keyClick(&line, Qt::Key_Return);
  EXPECT_EQ(job.Drawing().ActiveLayer().Name(), "路");
  QTest::keyClicks(&line, "setla");
  EXPECT_EQ(line.text().toLower(), "setlayer");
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
  for (const auto& [buttons, pressed, given] : cases) {
    Button result = Button::kOk;
    job.Then([&] {
      result = job.Window().ShowMessage({"第一行\r\n第二行", "提醒您", {}, buttons});
    });
    job.When([] { return WindowJob::Front<QMessageBox>() != nullptr; },
             [&] {
               QMessageBox& box = *WindowJob::Front<QMessageBox>();
               EXPECT_EQ(box.windowTitle(), "提醒您");
               EXPECT_EQ(box.text(), "第一行\n第二行");
               WindowJob::Click(box.button(pressed));
             });
    ASSERT_TRUE(job.Go());
    EXPECT_EQ(result, given);
  }
  EXPECT_THAT(job.Window().Commands().Text().toStdString(), HasSubstr("[提醒您] 第一行"));
}

TEST(Dialogs, FileDialogKeepsTheFilterAndAddsNoExtension) {
  WindowJob job;
  std::optional<std::string> chosen;
  using namespace std::string_literals;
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
             static_cast<QDialog&>(dialog).accept();
           });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(chosen, job.Path("survey").string());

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
             QFont larger = WindowJob::Front<QFontDialog>()->currentFont();
             larger.setPointSize(14);
             WindowJob::Front<QFontDialog>()->setCurrentFont(larger);
             WindowJob::Front<QFontDialog>()->accept();
           });
  ASSERT_TRUE(job.Go());
  EXPECT_EQ(color, 0x563412);  // 0x00BBGGRR
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->size_in_tenths, 140);
}

// "Save as" asks for the name in a file dialog, and saves as the command line would.
TEST(Menu, SaveAsTakesTheNameFromTheFileDialog) {
  WindowJob job;
  QAction* save_as = nullptr;
  for (QAction* action : job.Window().findChildren<QAction*>()) {
    if (action->text().startsWith("另存为")) save_as = action;
  }
  ASSERT_NE(save_as, nullptr);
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

}  // namespace
}  // namespace geoplanix::test
