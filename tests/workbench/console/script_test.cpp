/*
 * Checks how the console reads commands from a script, from a terminal and as a separate program.
 * The script tests run a job and compare its status, output and errors; the terminal test builds a
 * Console on string streams, and the last test starts the built executable through a shell. A
 * script stops at its first failure, while a terminal session reports it and reads on.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "host/application.h"
#include "host/data_files.h"
#include "support/job.h"
#include "text/encoding.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Script, EndsWithAStatusThatSaysWhy) {
  const struct {
    const char* script;
    int status;
    const char* error;
  } kCases[] = {
      {"# nothing but a remark\n\nhelp\n", 0, ""},
      {"layer A\nquit\nnonsense\n", 0, ""},
      {"layer A\n\nnonsense\n", 2, "script:3: 未知命令“nonsense”"},
      {"layer\n", 2, "script:1: 用法：layer NAME"},
      {"SetLayer X\n", 2, "script:1: 未知命令“SetLayer X”"},
      {"pline 0,0 1,1\nCloseObjectLayer\n", 2, "script:2: 输入已结束，但命令还在等待回答"},
      {"layer A\nvpoint 0,0,0\n", 2, "script:2: 观察方向需要三个数"},
      {"open missing.dxf\nlayer A\n", 1, "script:1: "},
  };
  for (const auto& [script, status, error] : kCases) {
    test::Job job;
    const test::Outcome outcome = job.Try(script);
    EXPECT_EQ(outcome.status, status) << script << outcome;
    EXPECT_THAT(outcome.errors, HasSubstr(error)) << script;
    if (status == 0) {
      // A substring match cannot show that nothing was printed, so success is checked for this as
      // well.
      EXPECT_EQ(outcome.errors, "");
    }
  }
}

TEST(Script, EscapeEndsTheCommandButNotTheScript) {
  test::Job job;
  const test::Outcome outcome =
      job.Call("esc\n", [] { CommandLine().GetReal("高度:", acad::kPositive); });
  EXPECT_EQ(outcome.status, 0) << outcome;
  // The whole output: the prompt, the echoed answer and the notice of the cancelled command.
  EXPECT_EQ(outcome.output, "高度:esc\n*取消*\n");
}

TEST(Script, EchoesEachLineAfterItsPromptButNotTheRemarks) {
  test::Job job;
  const std::string output =
      job.Run("\xEF\xBB\xBF# 画线\r\npline 0,0 10,0\r\nSetLayer\r\n5,0\r\nlayer 坡\n");
  // The first 19 bytes are the prompt and echo of pline, 17 with the line end, and the next prompt
  // of 2. So the remark left no trace, although a byte order mark stands before its # sign.
  EXPECT_EQ(output.substr(0, 19), "> pline 0,0 10,0\n> ");
  EXPECT_THAT(output, HasSubstr("请选择设置图层的对象:5,0\n"));
  EXPECT_THAT(output, HasSubstr("\n> layer 坡\n"));
  EXPECT_THAT(output, Not(HasSubstr("画线")));
  EXPECT_THAT(output, Not(HasSubstr("\r")));
}

TEST(Script, SaysWhereAFileOfTheDataFolderReallyIs) {
  for (const CodePage code_page : {CodePage::kUtf8, CodePage::kGbk}) {
    test::Job job(code_page);
    // Writes the same items to either path, so that the two files can be compared byte for byte.
    const auto write = [](const char* path) {
      ItemWriter file = CreateDataFile(path);
      file.WriteItems("高程", 12.5);
      file.Commit();
    };
    const test::Outcome outcome = job.Call("", [&] {
      write("c:\\GEOPLANIX\\表.dat");
      write("here.dat");
    });
    ASSERT_EQ(outcome.status, 0) << outcome;
    // Only for files of the data folder.
    EXPECT_EQ(outcome.output, "文件的实际位置：" + job.Path("data/表.dat").string() + "\n");
    const std::string utf8 = "\"高程\",12.5\r\n";
    const std::string bytes = job.Read("data/表.dat");
    EXPECT_EQ(bytes, code_page == CodePage::kUtf8 ? utf8 : Recode(utf8, "UTF-8", "GBK"));
    // DecodeText is not told the code page, yet must give the same text for both.
    EXPECT_EQ(DecodeText(bytes), utf8);
    EXPECT_EQ(job.Read("here.dat"), bytes);
  }
}

}  // namespace
}  // namespace geoplanix

namespace geoplanix {
namespace {

TEST(Terminal, GoesOnAfterAFailureAndAsksARefusedAnswerAgain) {
  test::Job job;  // Only for its folder.
  std::ostringstream out;
  std::ostringstream errors;
  workbench::Console console({job.Path("data")}, out, errors);
  // The answer "somewhere" is refused and 5,0 then answers the same question. The last line shows
  // that commands still run after both failures.
  std::istringstream typed("nonsense\npline 0,0 10,0\nSetLayer\nsomewhere\n5,0\nlayer B\n");
  EXPECT_EQ(console.Run({typed, "stdin", true}), 0);
  EXPECT_EQ(console.CurrentSession().ActiveDocument().ActiveLayer().Name(), "B");
  EXPECT_THAT(errors.str(), HasSubstr("未知命令“nonsense”"));
  EXPECT_THAT(errors.str(), HasSubstr("需要点 X,Y 或 X,Y,Z，而不是“somewhere”"));
  EXPECT_THAT(errors.str(), Not(HasSubstr("stdin:")));
  // What the user typed is on the screen already.
  EXPECT_THAT(out.str(), Not(HasSubstr("layer B")));
}

/// Runs the console program with `arguments`, and gives its status and what it printed.
test::Outcome RunProgram(const std::string& arguments) {
  // Found from the test's own executable, whatever the working directory: /build/tests/x leads to
  // /build/bin/geoplanix.
  const auto program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/geoplanix";
  // The shell joins the error stream to the output, and also carries out redirections within the
  // arguments, such as </dev/null.
  FILE* pipe = popen((program.string() + " " + arguments + " 2>&1").c_str(), "r");
  std::string output;
  std::array<char, 4096> chunk;
  // Reads until the program closes its output; closing the pipe sooner could cut it off while it
  // still writes.
  while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    output.append(chunk.data(), count);
  }
  // pclose gives a wait status, from which the exit code must be taken: 512 becomes 2.
  return {WEXITSTATUS(pclose(pipe)), output};
}

TEST(Program, AnswersItsOptions) {
  test::Job job;  // Only for its folder.
  const struct {
    std::string arguments;
    int status;
    const char* output;
  } kCases[] = {
      {"--version", 0, "geoplanix 1.0.0\n"},
      {"--help", 0, "--data-dir DIR"},
      {"--help", 0, "GEOPLANIX_WEB_PAGE  the maker's web page, which GoZorvel opens"},
      {"--code-page latin1", 2, "unknown code page latin1"},
      {"--data-dir", 2, "--data-dir needs a value"},
      {"a.txt b.txt", 2, "unexpected argument b.txt"},
      {"missing.txt", 2, "missing.txt"},
      {"--code-page gbk --data-dir " + job.Path("mine").string() + " </dev/null", 0, ""},
      {"</dev/null", 0, ""},
  };
  // The started program inherits this, so the case without --data-dir makes its folder inside the
  // job's and not in the user's home.
  setenv("XDG_DATA_HOME", job.Path("home").c_str(), 1);
  for (const auto& [arguments, status, output] : kCases) {
    const test::Outcome outcome = RunProgram(arguments);
    EXPECT_EQ(outcome.status, status) << arguments << outcome;
    EXPECT_THAT(outcome.output, HasSubstr(output)) << arguments;
  }
  unsetenv("XDG_DATA_HOME");
  // The workbench makes the data folder, as an installer would.
  EXPECT_TRUE(std::filesystem::is_directory(job.Path("mine")));
  EXPECT_TRUE(std::filesystem::is_directory(job.Path("home/geoplanix")));
}

}  // namespace
}  // namespace geoplanix
