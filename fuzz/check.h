// What every reader owes to any input, for the fuzz targets and their replay.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "geometry/tolerances.h"
#include "text/error.h"

namespace geoplanix::fuzz {

/// The file name that the targets give their readers.
inline constexpr std::string_view kFileName = "fuzz.dat";

inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Fail(const char* what, const Error& error) {
  std::fprintf(stderr, "%s: %s\n", what, error.what());
  std::abort();
}

/// CR LF, CR and LF each end a line.
inline std::size_t LineCount(std::string_view bytes) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    lines += bytes[i] == '\n' || (bytes[i] == '\r' && !bytes.substr(i + 1).starts_with('\n'));
  }
  return lines;
}

/// The line that a message "fuzz.dat:7: ..." names; 0 when it names none.
inline std::size_t LineNamed(std::string_view message) {
  const std::string prefix = std::string(kFileName) + ":";
  if (!message.starts_with(prefix)) return 0;
  message.remove_prefix(prefix.size());
  std::size_t line = 0;
  const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), line);
  const bool separated = message.substr(end - message.data()).starts_with(": ");
  return error == std::errc() && separated ? line : 0;
}

/// Bad content must fail as the project's error, with the file and a line within it. Anything
/// else that escapes a reader is a fault.
inline void CheckContentError(const Error& error, std::string_view bytes) {
  if (error.Number() != ErrorNumber::kBadContent) Fail("not a content error", error);
  const std::size_t line = LineNamed(error.what());
  if (line == 0 || line > LineCount(bytes)) Fail("no line within the file", error);
}

/// What a reader gives is a coordinate that the kernel computes exactly.
inline void CheckWithinReach(double coordinate) {
  if (!(std::abs(coordinate) <= tolerance::kFarthestCoordinate)) {
    std::fprintf(stderr, "a coordinate beyond reach: %g\n", coordinate);
    std::abort();
  }
}

/// Runs `read` on the bytes, and checks any error it throws.
template <class Read>
void Expect(std::string_view bytes, const Read& read) {
  try {
    read();
  } catch (const Error& error) {
    CheckContentError(error, bytes);
  }
}

}  // namespace geoplanix::fuzz
