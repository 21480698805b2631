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

/// Whether a new `file` is on its way: beside it, or in its place.
bool WriteBegun(const std::filesystem::path& file, const std::string& old_bytes) {
  std::error_code unknown;
  return !Unfinished(file).empty() || std::filesystem::file_size(file, unknown) != old_bytes.size();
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

TEST_F(InterruptedSave, KilledWhileWritingLeavesTheOldDrawing) {
  test::ConsoleProcess console(job.Path(""), kScript);
  while (console.Running() && !WriteBegun(job.Path(kTarget), old_bytes)) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  console.Kill();
  ASSERT_EQ(console.Wait(), -1) << "it ended before the kill: " << console.Errors();
  EXPECT_EQ(job.Read(kTarget), old_bytes);
}

}  // namespace
}  // namespace geoplanix
