// Work on many items shared out among the processor's cores.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace geoplanix {

/// Calls `work(begin, end)` for consecutive parts of the items 0 to `count` - 1, each part on a
/// thread of its own, and returns when all are done. `work` must not throw, and parts must not
/// write to anything that others read.
template <class Work>
void InParallel(std::size_t count, const Work& work) {
  // Fewer items are not worth a thread.
  constexpr std::size_t kLeast = 1 << 16;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t parts =
      std::clamp<std::size_t>(count / kLeast, 1, std::min<std::size_t>(cores, 16));
  std::vector<std::jthread> threads;
  threads.reserve(parts - 1);
  for (std::size_t part = 1; part < parts; ++part) {
    threads.emplace_back(
        [&work, count, parts, part] { work(count * part / parts, count * (part + 1) / parts); });
  }
  work(0, count / parts);
}

}  // namespace geoplanix
