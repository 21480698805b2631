#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "robustness/console_process.h"
#include "support/ground.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

/// The files beside `file` that a write has begun and not ended.
std::vector<std::string> Unfinished(const std::filesystem::path& file) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".geoplanix-")) names.push_back(name);
  }
  return names;
}

/// Whether `process` holds a file open in `folder` that has no name there yet.
bool WritesUnnamed(pid_t process, const std::filesystem::path& folder) {
  std::error_code gone;
  const std::filesystem::path open_files = "/proc/" + std::to_string(process) + "/fd";
  for (std::filesystem::directory_iterator entry(open_files, gone), end; !gone && entry != end;
       entry.increment(gone)) {
    std::error_code unknown;
    const std::string target = std::filesystem::read_symlink(entry->path(), unknown).string();
    if (target.starts_with(folder.string() + "/") && target.ends_with(" (deleted)")) return true;
  }
  return false;
}

/// Whether a new `file` is on its way: unnamed, beside it, or in its place.
bool WriteBegun(pid_t process, const std::filesystem::path& file, const std::string& old_bytes) {
  std::error_code unknown;
  return WritesUnnamed(process, file.parent_path()) || !Unfinished(file).empty() ||
         std::filesystem::file_size(file, unknown) != old_bytes.size();
}

class InterruptedSave : public testing::Test {
 protected:
  /// An old drawing of one line, and survey points for a new one of many markers.
  InterruptedSave() {
    job.Run("pline 0,0 10,0\nsave site.dxf\n");
    old_bytes = job.Read("site.dxf");
    job.WritePoints("site.dat", test::RandomPoints(kPoints, 1000, 21, test::kSurveyOrigin));
  }

  static constexpr std::size_t kPoints = 200'000;
  static constexpr const char* kScript = "GCDianWei\nsite.dat\nsave site.dxf\n";
  static constexpr const char* kTarget = "site.dxf";
  test::Job job;
  std::string old_bytes;
};

TEST_F(InterruptedSave, ToAFullDiskFailsWithThePathAndLeavesTheOldDrawing) {
  test::ConsoleProcess console(job.Path(""), kScript, old_bytes.size() + 4096);
  EXPECT_EQ(console.Wait(), 1);
  EXPECT_THAT(console.Errors(), HasSubstr("site.dxf"));
  EXPECT_EQ(job.Read(kTarget), old_bytes);
  EXPECT_THAT(Unfinished(job.Path(kTarget)), testing::IsEmpty());
}

// Killed, it leaves the old drawing and nothing beside it.
TEST_F(InterruptedSave, KilledWhileWritingLeavesTheOldDrawingAndNoPartOfTheNew) {
  test::ConsoleProcess console(job.Path(""), kScript);
  while (console.Running() && !WriteBegun(console.Id(), job.Path(kTarget), old_bytes)) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  console.Kill();
  ASSERT_EQ(console.Wait(), -1) << "it ended before the kill: " << console.Errors();
  EXPECT_EQ(job.Read(kTarget), old_bytes);
  EXPECT_THAT(Unfinished(job.Path(kTarget)), testing::IsEmpty());
}

TEST(ReadOnlySave, FailsWithThePathAndTheReasonInChinese) {
  test::Job job;
  test::ConsoleProcess console(job.Path(""), "pline 0,0 10,0\nsave 只读/site.dxf\n", std::nullopt,
                               "只读");
  const int status = console.Wait();
  if (status == test::ConsoleProcess::kNoReadOnly) GTEST_SKIP() << "no file system of its own";
  EXPECT_EQ(status, 1);
  EXPECT_THAT(console.Errors(), HasSubstr("无法写入文件 只读/site.dxf：文件系统是只读的"));
}

}  // namespace
}  // namespace geoplanix
