// Room for a million points and their triangles, backed by large pages where the system has
// them, so that it costs hundreds of page faults instead of tens of thousands.
#pragma once

#include <cstddef>
#include <vector>

namespace geoplanix {

/// Asks the system to back the whole large pages within `bytes` from `data` with large pages
/// when they are first written. Only a hint: nothing changes where the system has none.
void AdviseLargePages(const void* data, std::size_t bytes);

/// Reserves room for `count` items, advised as above, before anything is written there.
template <class T>
void ReserveLarge(std::vector<T>& items, std::size_t count) {
  items.reserve(count);
  AdviseLargePages(items.data(), items.capacity() * sizeof(T));
}

}  // namespace geoplanix
