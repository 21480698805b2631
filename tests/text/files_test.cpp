/*
 * Checks file input and output against real files in a job's folder, and the item reader and
 * writer on top of them. Errors are caught by one helper and compared by number and by text, since
 * the text is what the user gets to see. Output follows one order throughout: construct, write,
 * then commit; without the commit the old file must survive. The cases at the end tie both halves
 * together, as a text refused by the writer has to leave the earlier file alone.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "support/job.h"
#include "text/encoding.h"
#include "text/files.h"
#include "text/items.h"

namespace geoplanix {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class Files : public testing::Test {
 protected:
  test::Job job;  // Only for its folder.
};

/// The number and description of what `work` throws.
template <class Work>
std::pair<ErrorNumber, std::string> Failure(const Work& work) {
  // Any other exception passes through and fails the test. If nothing is thrown, the text comes
  // back empty and so cannot match an expected message.
  try {
    work();
  } catch (const Error& error) {
    return {error.Number(), error.what()};
  }
  return {};
}

TEST_F(Files, AFileThatCannotBeReadFailsWithPathAndReason) {
  fs::create_directory(job.Path("folder"));
  // The path carries two spellings, the one the user gave and the one it stands for here. The
  // message has to show both, the second in brackets.
  const auto missing = Failure([&] { ReadFile(FilePath("C:\\Geoplanix\\a.dat", job.Path("a"))); });
  EXPECT_EQ(missing.first, ErrorNumber::kFileAccess);
  EXPECT_THAT(missing.second, HasSubstr("C:\\Geoplanix\\a.dat (" + job.Path("a").string() + ")"));
  EXPECT_THAT(missing.second, HasSubstr("文件或文件夹不存在"));
  EXPECT_THAT(Failure([&] { ReadFile(job.Path("folder").string()); }).second,
              HasSubstr("这是一个文件夹"));
  // An empty name counts as a cancelled choice, not as a file that is missing.
  EXPECT_EQ(Failure([] { ReadFile(std::string()); }).first, ErrorNumber::kCancelled);
}

TEST_F(Files, AnOutputFileReplacesTheOldOneOnlyWhenComplete) {
  job.Write("old.dat", "old");
  // 0640 gives the group read access and others none, so the check of permissions at the end shows
  // that the new file took over the old one's mode rather than a default.
  chmod(job.Path("old.dat").c_str(), 0640);
  {
    OutputFile file(job.Path("old.dat").string());
    file.Write("new");
    EXPECT_EQ(job.Read("old.dat"), "old");
  }  // Given up, as by a failed command.
  EXPECT_EQ(job.Read("old.dat"), "old");
  // Looks for remains of the abandoned write: any entry besides the old file and "data" would be a
  // leftover.
  for (const fs::directory_entry& entry : fs::directory_iterator(job.Path(""))) {
    EXPECT_THAT(entry.path().filename().string(), testing::AnyOf("old.dat", "data"));
  }

  OutputFile file(job.Path("old.dat").string());
  file.Write("new");
  file.Commit();
  EXPECT_EQ(job.Read("old.dat"), "new");
  EXPECT_EQ(fs::status(job.Path("old.dat")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

/// The number of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  // _exit skips the exit handlers and buffered output that the child copied from the test program.
  // The wait that follows reaps the child, which would otherwise keep its process number in use as
  // a zombie.
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Where a write had to name its file at once, a killed one left it. The next write in that folder
// takes away such files of processes that are gone, once they have lain unchanged for a while.
TEST_F(Files, AnOutputFileTakesAwayWhatKilledWritesLeftBesideIt) {
  const std::string gone = std::to_string(EndedProcess());
  const std::string alive = std::to_string(getppid());
  // The first name alone meets all conditions for removal. The second is too fresh, the third
  // belongs to a running process, and the others lack a proper process number or counter.
  const std::vector<std::string> names = {".geoplanix-" + gone + "-0",  ".geoplanix-" + gone + "-1",
                                          ".geoplanix-" + alive + "-0", ".geoplanix-" + gone + "-x",
                                          ".geoplanix-" + gone,         ".geoplanix--1-0"};
  for (const std::string& name : names) {
    job.Write(name, "part");
    // Ageing the rest by an hour makes sure that they are spared for their names or their living
    // process, not for being new.
    if (name != names[1])
      fs::last_write_time(job.Path(name), fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  OutputFile file(job.Path("new.dat").string());
  file.Write("new");
  file.Commit();
  EXPECT_FALSE(fs::exists(job.Path(names[0])));
  for (std::size_t i = 1; i < names.size(); ++i)
    EXPECT_TRUE(fs::exists(job.Path(names[i]))) << names[i];
  EXPECT_EQ(job.Read("new.dat"), "new");
}

TEST_F(Files, AnOutputFileFollowsALinkAndWritesStraightToADevice) {
  fs::create_directory(job.Path("real"));
  job.Write("real/target.dat", "old");
  // The target is relative, so it is resolved from the link's own folder. Renaming a finished file
  // onto the link itself would replace the link and leave the target old.
  fs::create_symlink("real/target.dat", job.Path("link.dat"));
  OutputFile linked(job.Path("link.dat").string());
  linked.Write("new");
  linked.Commit();
  EXPECT_TRUE(fs::is_symlink(job.Path("link.dat")));
  EXPECT_EQ(job.Read("real/target.dat"), "new");

  // A rename would put a regular file in the device's place, so the bytes must go to the device
  // directly.
  OutputFile device(std::string("/dev/null"));
  device.Write("nothing");
  device.Commit();
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(Files, AnOutputFileFailsWhereItCannotWrite) {
  job.Write("locked.dat", "old");
  chmod(job.Path("locked.dat").c_str(), 0444);
  // Root may write despite mode 0444, so the refusal can be expected of other users only.
  if (geteuid() != 0) {
    EXPECT_EQ(Failure([&] { OutputFile(job.Path("locked.dat").string()); }).first,
              ErrorNumber::kFileAccess);
  }
  EXPECT_THAT(Failure([&] { OutputFile(job.Path("no/such/folder.dat").string()); }).second,
              HasSubstr("无法写入文件 " + job.Path("no/such/folder.dat").string()));
  // A full disk.
  OutputFile full(std::string("/dev/full"));
  // The device opens normally and refuses the bytes, so the error has to come from the write and
  // not from the constructor.
  EXPECT_THAT(Failure([&] { full.Write("x"); }).second, HasSubstr("磁盘已满"));
  EXPECT_EQ(job.Read("locked.dat"), "old");
}

TEST_F(Files, ItemsAreReadWithTheirLinesAndWrittenBackAlike) {
  const std::string bytes = "\"A1\", ,38500000.125,3400000.5 , 12\r\n\r\n \"B 2\",\"K\",1,2,3\n";
  ItemReader reader("p.dat", bytes);
  std::vector<ItemValue> values;
  std::vector<std::size_t> lines;
  while (!reader.AtEnd()) {
    const Item item = reader.Next();
    values.push_back(item.Value());
    lines.push_back(item.line);
  }
  using S = std::string;
  EXPECT_THAT(values, testing::ElementsAre(S("A1"), std::monostate(), 38500000.125, 3400000.5, 12.0,
                                           std::monostate(), S("B 2"), S("K"), 1.0, 2.0, 3.0));
  EXPECT_THAT(lines, testing::ElementsAre(1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3));

  ItemWriter writer(job.Path("q.dat").string(), CodePage::kUtf8);
  writer.WriteItems(S("A1"), ItemValue(), 38500000.125, 3400000.5, 12);
  // A text that contains quotes is written without outer ones, unlike the plain text A1 above.
  writer.WriteItems(S("say \"hi\""), -0.5);
  writer.Commit();
  EXPECT_EQ(job.Read("q.dat"), "\"A1\",,38500000.125,3400000.5,12\r\nsay \"hi\",-0.5\r\n");
}

TEST_F(Files, AGbkFileRefusesWhatGbkCannotHoldAndTheOldFileStays) {
  using S = std::string;
  // When a write throws, the writer is destroyed before its commit, and that is what keeps the old
  // file.
  const auto write = [&](CodePage code_page, const S& name) {
    ItemWriter writer(job.Path("q.dat").string(), code_page);
    writer.WriteItems(S("界桩"), 1);
    // Past the size at which the writer hands its lines to the file.
    for (int i = 0; i < 20000; ++i) writer.WriteItems(i, ItemValue(), 38500000.125, 3400000.5, 2);
    writer.WriteItems(name, ItemValue(), 1, 2, 3);
    writer.Commit();
  };
  for (const S& name : {S("A😀"), S("𠀀")}) {
    const S line = "\"" + name + "\",,1,2,3";
    // The message names just the character that GBK lacks, so the A before the emoji must not
    // appear there.
    const S character = name == "A😀" ? "😀" : "𠀀";
    job.Write("q.dat", "old\r\n");
    S message = job.Path("q.dat").string();
    // One heading, 20000 filler lines and then the bad one: 1 + 20000 + 1 = 20002.
    message.append(":20002: 无法用GBK编码写出“").append(character).append("”：").append(line);
    EXPECT_EQ(Failure([&] { write(CodePage::kGbk, name); }),
              std::pair(ErrorNumber::kBadContent, message));
    // Comparing inside EXPECT_TRUE keeps a failure from printing a file of 20000 lines.
    EXPECT_TRUE(job.Read("q.dat") == "old\r\n");
    // The same lines pass as UTF-8, so the refusal came from the code page and not from the
    // length.
    write(CodePage::kUtf8, name);
    EXPECT_TRUE(job.Read("q.dat").ends_with(line + "\r\n"));
  }
  write(CodePage::kGbk, "北门");
  EXPECT_TRUE(job.Read("q.dat").ends_with(Recode("\"北门\",,1,2,3\r\n", "UTF-8", "GBK")));
}

TEST_F(Files, BadContentIsReportedWithItsLine) {
  const struct {
    // A view with a length, because one case contains a zero byte at which a C string would end;
    // its 7 counts that byte and the line break.
    std::string_view bytes;
    bool as_numbers;  ///< Else as items.
    const char* message;
  } kCases[] = {
      {"1,2\n3,x\n", true, "n.dat:2: Z不是数值：“x”"},
      {"1\n\n2\n", true, "n.dat:3: 文件已结束，缺少Z"},
      {"1 nan 3", true, "n.dat:1: Z不是数值：“nan”"},
      {"1,\"open,1\n", false, "n.dat:1: 引号没有结束"},
      {"\n\"A\"B,1\n", false, "n.dat:2: 引号之后缺少逗号"},
      {"1,2", false, "n.dat:1: 数据不完整，文件已结束"},
      // What cannot be shown is shown by its sign, and a long item is cut between characters.
      {std::string_view("1,a\0b\x01\n", 7), true, "n.dat:1: Z不是数值：“a\u2400b\u2401”"},
      {"1,测量测量测量测量测量测量测量测量测量测量\n", true,
       "n.dat:1: Z不是数值：“测量测量测量测量测量测量测…”"},
  };
  for (const auto& one : kCases) {
    ItemReader reader("n.dat", std::string(one.bytes));
    const auto [number, text] = Failure([&] {
      // Four reads reach the fault in each case. In the first, 1, 2 and 3 are read and x is the
      // fourth.
      for (int i = 0; i < 4; ++i)
        one.as_numbers ? void(reader.NextNumber("Z")) : void(reader.Next());
    });
    EXPECT_EQ(number, ErrorNumber::kBadContent) << one.bytes;
    EXPECT_EQ(text, one.message) << one.bytes;
  }
}

}  // namespace
}  // namespace geoplanix
