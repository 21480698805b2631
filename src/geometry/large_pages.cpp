/*
 * Trims a buffer to the whole 2 MiB pages inside it and passes that stretch to madvise.
 */
#include "geometry/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace geoplanix {

void AdviseLargePages(const void* data, std::size_t bytes) {
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  const std::size_t offset = reinterpret_cast<std::uintptr_t>(data) % kLargePage;
  // madvise needs a page-aligned start, so the bytes before the first boundary are left out.
  const std::size_t skip = offset == 0 ? 0 : kLargePage - offset;
  // Smaller stretches are not worth the call.
  if (bytes < skip + 2 * kLargePage) return;
  const std::size_t length = (bytes - skip) / kLargePage * kLargePage;
  madvise(const_cast<char*>(static_cast<const char*>(data)) + skip, length, MADV_HUGEPAGE);
}

}  // namespace geoplanix
