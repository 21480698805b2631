/*
 * Runs the commands that prepare a user's workplace: the toolbar, the web page and the Chinese
 * text styles. Each test types the command's name into a job, then compares the printed text and
 * the state left in the session, the drawing or the file system. The first two tests also change
 * environment variables, which belong to the whole process, so they put them back before they end.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/job.h"
#include "text/strings.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

TEST(LoadToolBar, AddsFortyButtonsInSevenGroupsAndSaysSoWhenItIsThere) {
  test::Job job;
  setenv("GEOPLANIX_WEB_PAGE", "https://example.org/测量/", 1);
  const std::string output = job.Run("LoadToolBar\n");
  // Unset before the first ASSERT, which would leave the test early on failure and hand the
  // variable on to later tests.
  unsetenv("GEOPLANIX_WEB_PAGE");
  EXPECT_EQ(output, "> LoadToolBar\n\n命令：\n\n命令：\n");

  ASSERT_EQ(job.Session().Toolbars().size(), 1);
  const workbench::Toolbar& toolbar = job.Session().Toolbars().front();
  EXPECT_EQ(toolbar.name, "工程应用");
  ASSERT_EQ(toolbar.items.size(), 47);
  std::vector<std::size_t> separators;
  // An empty item is a separator, and the list notes how many buttons stand before each. 4, 14,
  // 21, 25, 30, 35, 40 therefore means groups of 4, 10, 7, 4, 5, 5 and 5 buttons, with a separator
  // after the last group too: 40 + 7 = 47 items.
  for (std::size_t i = 0, buttons = 0; i < toolbar.items.size(); ++i) {
    if (toolbar.items[i]) {
      ++buttons;
    } else {
      separators.push_back(buttons);
    }
  }
  EXPECT_THAT(separators, testing::ElementsAre(4, 14, 21, 25, 30, 35, 40));

  const acad::ToolbarButton& first = *toolbar.items.front();
  EXPECT_EQ(first.name, "展高程点");
  EXPECT_EQ(first.help, "从数据文件中展高程点");
  EXPECT_EQ(first.macro, "-vbarun C:/geoplanix/terratools.dvb!GC.GCZanGaoCeng\n");
  EXPECT_EQ(first.small_bitmap, "C:\\Geoplanix\\Bitmap\\zangaocheng_small.bmp");
  EXPECT_EQ(first.large_bitmap, first.small_bitmap);
  // Item 46 is the closing separator, so 45 is the last button; its name is the address taken from
  // the environment.
  const acad::ToolbarButton& web = *toolbar.items[45];
  EXPECT_EQ(web.name, "https://example.org/测量/");
  EXPECT_EQ(web.macro, "-vbarun c:/geoplanix/terratools.dvb!gc.GoZorvel\n");
  EXPECT_EQ(toolbar.items[44]->name, toolbar.items[44]->help);

  // Each button's macro names a command of the library, in some letter case.
  const std::vector<std::string_view> commands = job.Session().CommandNames();
  for (const auto& item : toolbar.items) {
    if (!item) continue;
    const std::string command = workbench::MacroCommand(item->macro);
    EXPECT_TRUE(std::ranges::any_of(commands, [&](auto name) {
      return EqualIgnoringCase(name, command);
    })) << item->macro;
  }
  EXPECT_EQ(workbench::MacroCommand(toolbar.items[7]->macro), "yusutriangle");

  EXPECT_THAT(job.Run("LoadToolBar\n"),
              HasSubstr("\n命令：\n\n命令：\n\n命令：\n\n命令：\n[Geoplanix] 工具栏已装入\n"
                        "如果你没有在当前屏幕上看见工具栏,你可以右单击别的工具栏后,\n"
                        "将“工程应用”工具栏显示在当前屏幕上\n"));
  EXPECT_EQ(job.Session().Toolbars().size(), 1);
}

TEST(GoZorvel, HandsTheAddressToTheDesktopsOpenerAsOneArgument) {
  test::Job job;
  const std::filesystem::path opened = job.Path("opened");
  // It hands over what it was given all at once, so that the test never reads half of it.
  job.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " + opened.string() +
                            ".part && mv " + opened.string() + ".part " + opened.string() + "\n");
  // Without the right to execute it, the search along PATH would pass over the script.
  std::filesystem::permissions(job.Path("xdg-open"), std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH");
  // The job's folder goes in front so that its xdg-open is found first; the old path stays behind
  // it because the script itself needs mv.
  setenv("PATH", (job.Path("").string() + ":" + path).c_str(), 1);
  for (const char* address : {"", "https://x.example/a b;$(touch gone)"}) {
    // A file left from the previous address would end the wait below at once and be read in place
    // of the new one.
    std::filesystem::remove(opened);
    setenv("GEOPLANIX_WEB_PAGE", address, 1);
    const std::string output = job.Run("GoZorvel\n");
    EXPECT_EQ(output, "> GoZorvel\n\n命令：\n\n命令：\n\n命令：\n\n命令：\n");
    // Waits at most 500 times 10 ms, or 5 s, for an opener that may still be running when the
    // command has returned.
    for (int waited = 0; waited < 500 && !std::filesystem::exists(opened); ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The script's printf repeats its format for each argument, so a single argument gives "1|",
    // the address and a bar. An address split at its space would give a higher count.
    EXPECT_EQ(job.Read("opened"),
              std::string("1|") + (*address ? address : "https://geoplanix.example/") + "|");
  }
  unsetenv("GEOPLANIX_WEB_PAGE");
  setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(std::filesystem::exists(job.Path("gone")));
}

TEST(SetTextStyle, MakesFifteenChineseStylesWithFangSongCurrent) {
  test::Job job;
  // A style of that name with another font file must be given the new file, not kept as it was.
  job.Drawing().AddTextStyle("黑体").SetFontFile("old.ttf");
  EXPECT_THAT(job.Run("SetTextStyle\n"),
              HasSubstr("\n命令：\n\n命令：\n\n中文字体已装入，当前活动样式为:仿宋体\n"));
  const auto& styles = job.Drawing().StyleTable();
  EXPECT_EQ(styles.Records().size(), 16);
  EXPECT_EQ(job.Drawing().ActiveTextStyle().Name(), "仿宋体");
  EXPECT_EQ(styles.Find("仿宋体")->FontFile(), "C:/windows/Fonts/simfang.ttf");
  EXPECT_EQ(styles.Find("黑体")->FontFile(), "C:/windows/Fonts/simhei.ttf");
  EXPECT_EQ(styles.Find("宋体&新宋体")->FontFile(), "C:/windows/Fonts/simsun.ttc");
  EXPECT_EQ(styles.Find("幼圆")->FontFile(), "C:/windows/Fonts/simyou.ttf");
}

}  // namespace
}  // namespace geoplanix
