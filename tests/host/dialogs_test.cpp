/*
 * Drives the dialogs through typed answers, one line for each dialog shown, and checks what they
 * return, store and print. An empty line or `esc` cancels, which makes a dialog return false or an
 * empty path and leave its stored values alone. Answering is for runs that must succeed; tests of
 * a failing run use `job.Call` directly and look at its status. The dialog objects live in the
 * test, so their fields can be read after the run.
 */
#include <gmock/gmock.h>

#include "host/data_files.h"
#include "host/my_dialog.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using namespace std::string_view_literals;
using testing::HasSubstr;

class Dialogs : public testing::Test {
 protected:
  /// Does `work` with these answers, and fails the test unless it runs to its end.
  std::string Answering(const std::string& answers, const std::function<void()>& work) {
    const test::Outcome outcome = job.Call(answers, work);
    EXPECT_EQ(outcome.status, 0) << outcome;
    return outcome.output;
  }

  test::Job job;
};

TEST_F(Dialogs, TheFileDialogsGiveTheFullPathAsTypedOrNothing) {
  std::vector<std::string> chosen;
  // Five answers for five calls, in order. The bare name is completed with the job's folder, the
  // empty line and `esc` give empty strings, and the two full paths come back as typed.
  const std::string output = Answering("survey\n\n/srv/a.sjw\nesc\nC:\\Geoplanix\\x.dat\n", [&] {
    chosen.push_back(ShowOpenFileDialog("请输入数据文件"));
    chosen.push_back(ShowOpenFileDialog("请输入数据文件"));
    chosen.push_back(ShowSaveFileDialog("请指定写入三角网的文件名："));
    chosen.push_back(ShowSaveFileDialog());
    chosen.push_back(ShowOpenFileDialog());
  });
  // No extension is added, and a path in the data folder stays as the commands know it.
  EXPECT_THAT(chosen, testing::ElementsAre(job.Path("survey").string(), "", "/srv/a.sjw", "",
                                           "C:\\Geoplanix\\x.dat"));
  EXPECT_THAT(output, HasSubstr("请输入数据文件 survey\n"));
  EXPECT_THAT(output, HasSubstr("请指定写入三角网的文件名： /srv/a.sjw\n"));
  // Called without a caption, each dialog shows a default one of its own.
  EXPECT_THAT(output, HasSubstr("存储文件 esc\n打开文件 C:"));
}

TEST_F(Dialogs, APathLongerThan255CharactersIsRefusedLikeACancel) {
  // The slash and 254 letters make exactly 255 characters, the longest path accepted; the other
  // path has 257. Its refusal must also leave the name from the earlier ShowOpen in place.
  const std::string fits = "/" + std::string(254, 'a');
  const std::string too_long = "/" + std::string(84, 'a') + std::string(171, 'x') + "点";
  Answering(fits + "\n" + too_long + "\n", [&] {
    MyDialog dialog;
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, fits);
    EXPECT_EQ(dialog.FileTitle, fits.substr(1));
    EXPECT_FALSE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, fits);
  });
}

TEST_F(Dialogs, TheFilterIsKeptInThePlatformsForm) {
  MyDialog dialog;
  dialog.SetFilter(DataFileFilter);
  // Each of the eight texts ends in a NUL; the platform adds the last.
  EXPECT_EQ(std::ranges::count(dialog.Filter(), '\0'), 8);
  // The `sv` suffix is needed because the texts contain NULs; a plain literal would be cut at the
  // first one.
  EXPECT_TRUE(dialog.Filter().starts_with("数据文件  (*.Dat)\0*.Dat\0"sv));
  EXPECT_TRUE(dialog.Filter().ends_with("所有文件  (*.* )\0*.*\0"sv));
  dialog.SetFilter("*.sjw");
  EXPECT_EQ(dialog.Filter(), "*.sjw\0"sv);
}

TEST_F(Dialogs, TheFontDialogRoundsItsSizeHalfToEven) {
  MyDialog dialog;
  std::vector<std::int32_t> sizes;
  const std::string output =
      Answering("宋体,10.5\n黑体,11.5,bold,ITALIC,underline,strikeout\nSimSun,12\n\n", [&] {
        for (int shown = 0; shown < 3; ++shown) {
          EXPECT_TRUE(dialog.ShowFont());
          sizes.push_back(dialog.FontSize);
        }
        EXPECT_FALSE(dialog.ShowFont());
      });
  // 10.5 goes down to 10 and 11.5 up to 12, each to the even neighbour; rounding halves up would
  // give 11 for the first.
  EXPECT_THAT(sizes, testing::ElementsAre(10, 12, 12));
  // The last choice holds, and it offers the same font every time.
  EXPECT_EQ(dialog.FontName, "SimSun");
  // The last font was typed without styles, so those of the one before it must have been cleared.
  EXPECT_FALSE(dialog.FontBlob || dialog.Italic || dialog.Underline || dialog.StrikeOut);
  EXPECT_THAT(output, HasSubstr("字体 <Times New Roman,12>: 黑体,11.5,bold,ITALIC,underline,"
                                "strikeout\n字体 <Times New Roman,12>: SimSun"));
  // An unknown style word ends the run with status 2, as does a colour value above 255 further
  // down; a number too large for its field gives 1.
  EXPECT_EQ(job.Call("黑体,11.5,heavy\n", [&] { dialog.ShowFont(); }).status, 2);
  Answering("黑体,11.5,bold,ITALIC,underline,strikeout\n", [&] { dialog.ShowFont(); });
  EXPECT_TRUE(dialog.FontBlob && dialog.Italic && dialog.Underline && dialog.StrikeOut);
}

TEST_F(Dialogs, ThePrintDialogTakesOnly16BitNumbers) {
  MyDialog dialog;
  dialog.Copies = 1;
  dialog.MaxPage = 9;
  const test::Outcome overflow = job.Call("", [&] {
    // One more than the largest signed 16-bit number. The lowest, -32768, is accepted below.
    dialog.ToPage = 32768;
    dialog.ShowPrint();
  });
  EXPECT_EQ(overflow.status, 1);
  EXPECT_THAT(overflow.errors, HasSubstr("数值溢出：32768"));

  dialog.ToPage = -32768;
  Answering("2,3,5\n\n", [&] {
    EXPECT_TRUE(dialog.ShowPrint());
    EXPECT_FALSE(dialog.ShowPrint());
  });
  // The answer sets copies, first page and last page in that order. MaxPage is not part of it and
  // keeps its 9, and the cancelled second call changes nothing.
  EXPECT_EQ(std::tuple(dialog.Copies, dialog.FromPage, dialog.ToPage, dialog.MaxPage),
            std::tuple(2, 3, 5, 9));
}

TEST_F(Dialogs, TheColourAndPageDialogsChangeNothingWhenCancelled) {
  MyDialog dialog;
  Answering("255,128,1\nesc\n10,20,1,2,3,4\n\n", [&] {
    EXPECT_TRUE(dialog.ShowColor());
    EXPECT_FALSE(dialog.ShowColor());
    EXPECT_TRUE(dialog.ShowPageSetup());
    EXPECT_FALSE(dialog.ShowPageSetup());
    // There is no text to find or replace in a drawing's dialogs.
    EXPECT_FALSE(dialog.ShowFind());
    EXPECT_FALSE(dialog.ShowReplace());
  });
  // Red is in the lowest byte: 255 is FF, 128 is 80 and 1 is 01, read from right to left.
  EXPECT_EQ(dialog.Color, 0x0180FF);
  EXPECT_EQ(std::tuple(dialog.PaperWidth, dialog.PaperHeight, dialog.MarginLeft, dialog.MarginTop,
                       dialog.MarginRight, dialog.MarginBottom),
            std::tuple(10, 20, 1, 2, 3, 4));
  EXPECT_EQ(job.Call("256,0,0\n", [&] { dialog.ShowColor(); }).status, 2);
}

}  // namespace
}  // namespace geoplanix
