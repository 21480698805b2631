// Text is UTF-8 everywhere in memory. Other encodings exist only in files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace geoplanix {

/// The encoding in which data files are written.
enum class CodePage { kUtf8, kGbk };

bool IsValidUtf8(std::string_view bytes);

/// Converts between two encodings that iconv knows. What cannot be converted becomes "?".
std::string Recode(std::string_view bytes, const char* from, const char* to);

/// As much of a conversion as goes through, and where it stopped if it did not.
struct PartRecoded {
  std::string text;
  std::optional<std::size_t> stuck_at;  ///< The offset in the input of what cannot be converted.
};

/// Converts as `Recode` does up to the first character that cannot be converted.
PartRecoded RecodeUntilStuck(std::string_view bytes, const char* from, const char* to);

/// The bytes of the UTF-8 character that `bytes` starts with, or the first byte if none.
std::string_view FirstCharacter(std::string_view bytes);

/// The text of a data file: UTF-8, less a byte-order mark, if it is valid as such, or else GBK.
std::string DecodeText(std::string bytes);

}  // namespace geoplanix
