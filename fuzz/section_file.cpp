// The section data file.
#include "sections/section_file.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace geoplanix;
  const std::string bytes = fuzz::Bytes(data, size);
  // CheckWithinReach aborts instead of throwing, so Expect cannot catch a coordinate beyond reach;
  // NaN fails its comparison too.
  fuzz::Expect(bytes, [&] {
    const auto sections = ReadSections(ItemReader(std::string(fuzz::kFileName), bytes));
    // A result without a value becomes an empty list, which passes with nothing to check.
    for (const FileSection& section : sections.value_or(std::vector<FileSection>{})) {
      fuzz::CheckWithinReach(section.chainage);
      for (const SectionSample& s : section.samples) {
        fuzz::CheckWithinReach(s.d);
        fuzz::CheckWithinReach(s.z);
      }
    }
  });
  return 0;
}
