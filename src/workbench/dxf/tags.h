// The group codes and values of which an ASCII DXF file is made.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace geoplanix::workbench::dxf {

/// A group code and its value, as the file spells it.
struct Tag {
  int code = 0;
  std::string value;

  friend bool operator==(const Tag&, const Tag&) = default;
};

using Tags = std::vector<Tag>;

/// What the value of a group code is.
enum class ValueKind { kText, kNumber, kHandle, kBinary };

ValueKind KindOf(int code);

/// Codes whose values are texts that a code page applies to.
bool IsText(int code);

/// Codes whose values are floating-point numbers.
bool IsReal(int code);

/// True when both tags say the same: numbers are compared by value, not by spelling.
bool SameMeaning(const Tag& a, const Tag& b);

/// A handle is a hexadecimal number of up to 16 digits. None for anything else.
std::optional<std::uint64_t> ParseHandle(std::string_view text);
std::string HandleText(std::uint64_t handle);

std::optional<double> ParseReal(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);

}  // namespace geoplanix::workbench::dxf
