// The drawing file: any bytes open or fail with a line, and a drawing that opens is saved, opened
// again as the same drawing and saved again to the same records.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <iterator>
#include <vector>

#include "fuzz/check.h"
#include "text/strings.h"
#include "workbench/drawing/block.h"
#include "workbench/dxf/document_reader.h"
#include "workbench/dxf/source.h"

namespace geoplanix::fuzz {
namespace {

/// A file of this process's own, in memory where the system has it.
FilePath Scratch(const char* which) {
  const std::filesystem::path folder =
      std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  const std::string name = "geoplanix-fuzz-" + std::to_string(getpid()) + "-" + which + ".dxf";
  return {name, folder / name};
}

/// The bytes that `file` saves to, which leaves no file behind.
std::string Saved(const workbench::dxf::DrawingFile& file, const FilePath& path) {
  workbench::dxf::Save(file, path);
  std::string bytes = ReadFile(path);
  std::filesystem::remove(path.real);
  return bytes;
}

/// The bytes, in LF lines, without the value of the next free handle: a file without its tables
/// has handles given afresh at each save, and that harms nothing. The seed is the variable of
/// that name in the header section, found tag by tag: the same texts may stand in another
/// section, kept as it was read, or as values of other tags.
std::string WithoutHandleSeed(std::string bytes) {
  std::erase(bytes, '\r');
  std::string_view section;  // Empty between sections.
  bool named = false;        // Whether the section's name has come.
  bool seed = false;         // Whether the next tag holds the seed.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t code_end = bytes.find('\n', at);
    const std::size_t value_end = bytes.find('\n', code_end + 1);
    if (code_end == std::string::npos || value_end == std::string::npos) break;
    const std::string_view code = Trim(std::string_view(bytes).substr(at, code_end - at));
    const std::string_view value =
        std::string_view(bytes).substr(code_end + 1, value_end - code_end - 1);
    if (seed) return bytes.erase(code_end + 1, value_end - code_end - 1);
    if (code == "0" && value == "ENDSEC") {
      section = {}, named = false;
    } else if (section.empty() && code == "0" && value == "SECTION") {
      section = "?";
    } else if (!section.empty() && !named && code == "2") {
      section = value, named = true;
    } else {
      seed = section == "HEADER" && code == "9" && value == "$HANDSEED";
    }
    at = value_end + 1;
  }
  return bytes;
}

/// The records of a saved file, sorted: where a block comes first in one file and second in the
/// other, the drawings are the same.
std::vector<std::string> SortedRecords(std::string bytes) {
  std::erase(bytes, '\r');
  std::vector<std::string> records;
  constexpr std::string_view kStart = "\n  0\n";
  for (std::size_t from = 0; from < bytes.size();) {
    const std::size_t next = std::min(bytes.find(kStart, from + 1), bytes.size());
    records.push_back(bytes.substr(from, next - from));
    from = next;
  }
  std::ranges::sort(records);
  return records;
}

/// The first record that one file has and the other lacks.
std::string Difference(const std::string& a, const std::string& b) {
  const std::vector<std::string> ours = SortedRecords(a);
  const std::vector<std::string> theirs = SortedRecords(b);
  std::vector<std::string> apart;
  std::ranges::set_symmetric_difference(ours, theirs, std::back_inserter(apart));
  return "first:\n" + a + "\nnot in both:" + (apart.empty() ? std::string() : apart.front());
}

/// Each block with the kinds and the vertices of its entities, sorted by name; bit for bit. The
/// letter case of a name counts for nothing, as in the drawing: a file may spell a block's name
/// otherwise in a reference that comes first than in the definition.
std::vector<std::string> Contents(const workbench::Drawing& drawing, bool r12) {
  std::vector<std::string> blocks;
  for (const workbench::Block* block : drawing.BlockTable().Records()) {
    std::string& contents = blocks.emplace_back(LowerCase(block->Name()));
    block->ForEach([&](workbench::ObjectId, const workbench::Entity& entity) {
      // R12 holds a lightweight polyline only as a polyline of the plan.
      const bool lightweight = entity.kind == workbench::EntityKind::kLightweightPolyline;
      const workbench::EntityKind kind =
          r12 && lightweight ? workbench::EntityKind::kPolyline2d : entity.kind;
      contents += "\n" + std::to_string(static_cast<int>(kind)) + ":";
      for (const PointCoords& p : entity.vertices) {
        for (const double value : {p.x, p.y, p.z})
          contents += " " + std::to_string(std::bit_cast<std::uint64_t>(value));
      }
    });
  }
  std::ranges::sort(blocks);
  return blocks;
}

/// The first block that differs between two sets of contents.
std::string Apart(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  const auto [was, is] = std::ranges::mismatch(before, after);
  return "before:\n" + (was != before.end() ? *was : std::string()) + "\nafter:\n" +
         (is != after.end() ? *is : std::string());
}

[[noreturn]] void Fault(const char* what, const std::string& detail) {
  // Written whole: a NUL in the file must not end the report.
  std::fprintf(stderr, "drawing file: %s\n", what);
  std::fwrite(detail.data(), 1, detail.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace
}  // namespace geoplanix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace geoplanix;
  namespace dxf = workbench::dxf;
  const std::string bytes = fuzz::Bytes(data, size);
  std::optional<dxf::DrawingFile> opened;
  fuzz::Expect(bytes, [&] { opened = dxf::ReadDrawing(bytes, std::string(fuzz::kFileName)); });
  // What comes after the end of the file is lost; the rest must come back.
  if (!opened) return 0;
  static const FilePath first_path = fuzz::Scratch("first");
  static const FilePath second_path = fuzz::Scratch("second");
  std::string first;
  try {
    first = fuzz::Saved(*opened, first_path);
  } catch (const Error& error) {
    fuzz::Fault("an opened drawing cannot be saved", error.what());
  }
  try {
    const dxf::DrawingFile again = dxf::ReadDrawing(first, first_path);
    const bool r12 = opened->source->format.IsR12();
    const std::vector<std::string> before = fuzz::Contents(*opened->drawing, r12);
    const std::vector<std::string> after = fuzz::Contents(*again.drawing, r12);
    if (after != before)
      fuzz::Fault("opened again, the drawing differs", fuzz::Apart(before, after));
    const std::string was = fuzz::WithoutHandleSeed(first);
    const std::string is = fuzz::WithoutHandleSeed(fuzz::Saved(again, second_path));
    if (fuzz::SortedRecords(is) != fuzz::SortedRecords(was)) {
      fuzz::Fault("saved again, the drawing differs", fuzz::Difference(was, is));
    }
  } catch (const Error& error) {
    fuzz::Fault("a saved drawing cannot be opened", error.what());
  }
  return 0;
}
