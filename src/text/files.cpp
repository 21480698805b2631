#include "text/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace geoplanix {
namespace {

/// No survey comes near this. It stops a device that never ends from filling the memory.
constexpr std::size_t kLargestStream = std::size_t{1} << 30;

/// Bytes written to a new file after which they are sent on to the disk.
constexpr std::size_t kWriteBehind = std::size_t{8} << 20;

std::string Reason(int error) {
  switch (error) {
    case ENOENT: return "文件或文件夹不存在";
    case EACCES: return "没有访问权限";
    case EISDIR: return "这是一个文件夹";
    case ENOSPC: return "磁盘已满";
    case EDQUOT: return "磁盘配额已用完";
    case EFBIG: return "文件太大";
    case EROFS: return "文件系统是只读的";
    case EPERM: return "不允许这样操作";
    case ENOTDIR: return "路径中有一项不是文件夹";
    case ENAMETOOLONG: return "文件名太长";
    case ELOOP: return "符号链接太多";
    case EIO: return "读写设备出错";
    case ETXTBSY: return "文件正被使用";
    default:
      return "系统错误 " + std::to_string(error) + "（" + std::generic_category().message(error) +
             "）";
  }
}

Error AccessError(std::string_view action, const FilePath& path, int error) {
  if (path.name.empty()) return {ErrorNumber::kCancelled, "没有指定文件"};
  std::string place = path.name;
  if (path.real != path.name) place += " (" + path.real.string() + ")";
  return {ErrorNumber::kFileAccess, std::string(action) + place + "：" + Reason(error)};
}

/// Where a chain of symbolic links ends, whether or not a file is there.
std::filesystem::path FollowLinks(std::filesystem::path path) {
  constexpr int kMostLinks = 40;
  for (int followed = 0; followed < kMostLinks; ++followed) {
    std::error_code not_a_link;
    const std::filesystem::path next = std::filesystem::read_symlink(path, not_a_link);
    if (not_a_link) break;
    path = path.parent_path() / next;
  }
  return path;
}

/// What a write left beside its target: ".geoplanix-PID-N".
constexpr std::string_view kUnfinishedPrefix = ".geoplanix-";
/// An unfinished file that has not changed for so long, of a process that is gone, is abandoned.
constexpr std::chrono::minutes kAbandonedAfter{10};

std::string UnfinishedStem() {
  return std::string(kUnfinishedPrefix) + std::to_string(getpid()) + "-";
}

/// The process whose unfinished file this is, by its name; none for any other name.
std::optional<pid_t> WriterOf(std::string_view name) {
  if (!name.starts_with(kUnfinishedPrefix)) return std::nullopt;
  name.remove_prefix(kUnfinishedPrefix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-')
    return std::nullopt;
  const std::string_view attempt(end + 1, name.data() + name.size() - end - 1);
  const bool digits =
      !attempt.empty() && attempt.find_first_not_of("0123456789") == std::string_view::npos;
  return digits ? std::optional(pid) : std::nullopt;
}

/// Takes away what writes that were killed left in `folder`, where the system could not make an
/// unnamed file.
void RemoveAbandoned(const std::filesystem::path& folder) {
  std::error_code unreadable;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, unreadable), end;
       !unreadable && entry != end; entry.increment(unreadable)) {
    const std::optional<pid_t> writer = WriterOf(entry->path().filename().native());
    if (!writer || *writer == getpid() || kill(*writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code gone;
    const auto changed = std::filesystem::last_write_time(entry->path(), gone);
    if (!gone && now - changed > kAbandonedAfter) std::filesystem::remove(entry->path(), gone);
  }
}

}  // namespace

Error ContentError(std::string_view file_name, std::size_t line, std::string_view reason) {
  return {ErrorNumber::kBadContent,
          std::string(file_name) + ":" + std::to_string(line) + ": " + std::string(reason)};
}

std::string ReadFile(const FilePath& path) {
  const auto failure = [&](int error) { return AccessError("无法读取文件 ", path, error); };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.real.c_str(), "rbe"),
                                                             std::fclose);
  if (!file) throw failure(errno);
  std::error_code is_stream;
  const std::uintmax_t size = std::filesystem::file_size(path.real, is_stream);
  std::string bytes;
  if (!is_stream) bytes.reserve(size);
  std::array<char, 1 << 16> chunk;
  while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
    if (is_stream && bytes.size() >= kLargestStream) throw failure(EFBIG);
    bytes.append(chunk.data(), count);
  }
  if (std::ferror(file.get())) throw failure(errno);
  return bytes;
}

OutputFile::OutputFile(FilePath path) : path_(std::move(path)) {
  struct stat old {};
  const bool exists = stat(path_.real.c_str(), &old) == 0;
  if (!exists && (errno != ENOENT || path_.real.empty())) Fail();
  if (exists && !S_ISREG(old.st_mode)) {
    descriptor_ = open(path_.real.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor_ < 0) Fail();
    return;
  }
  // Renaming would get round the protection of a read-only file.
  if (exists && access(path_.real.c_str(), W_OK) != 0) Fail();
  OpenBeside();
  if (exists) fchmod(descriptor_, old.st_mode & 0777);
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!unfinished_.empty()) unlink(unfinished_.c_str());
}

void OutputFile::OpenBeside() {
  target_ = FollowLinks(path_.real);
  const std::filesystem::path folder = target_.parent_path();
  RemoveAbandoned(folder);
  // A file without a name vanishes with the process; it is named only once it is complete.
  if (access("/proc/self/fd", X_OK) == 0) {
    descriptor_ =
        open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) {
      unnamed_ = true;
      return;
    }
  }
  OpenNamed();
}

void OutputFile::OpenNamed() {
  const std::string stem = UnfinishedStem();
  for (int attempt = 0; descriptor_ < 0; ++attempt) {
    unfinished_ = target_.parent_path() / (stem + std::to_string(attempt));
    descriptor_ = open(unfinished_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && errno != EEXIST) Fail();
  }
}

void OutputFile::Name() {
  const std::string open_file = "/proc/self/fd/" + std::to_string(descriptor_);
  const std::string stem = UnfinishedStem();
  for (int attempt = 0;; ++attempt) {
    unfinished_ = target_.parent_path() / (stem + std::to_string(attempt));
    if (linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, unfinished_.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return;
    if (errno != EEXIST) Fail();
  }
}

void OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) Fail();
    if (written > 0) bytes.remove_prefix(written), written_ += written;
  }
  // What `Commit` must see on the disk starts on its way there now, for a large file.
  if ((unnamed_ || !unfinished_.empty()) && written_ - on_its_way_ >= kWriteBehind) {
    sync_file_range(descriptor_, static_cast<off_t>(on_its_way_),
                    static_cast<off_t>(written_ - on_its_way_), SYNC_FILE_RANGE_WRITE);
    on_its_way_ = written_;
  }
}

void OutputFile::Commit() {
  const bool replaces = unnamed_ || !unfinished_.empty();
  if (replaces && fsync(descriptor_) != 0) Fail();
  if (unnamed_) Name();
  if (close(std::exchange(descriptor_, -1)) != 0) Fail();
  if (replaces && rename(unfinished_.c_str(), target_.c_str()) != 0) Fail();
  unfinished_.clear();
}

void OutputFile::Fail() const { throw AccessError("无法写入文件 ", path_, errno); }

}  // namespace geoplanix
