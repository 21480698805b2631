// Text is UTF-8 everywhere in memory. Other encodings exist only in files.
#pragma once

#include <string>
#include <string_view>

namespace geoplanix {

/// The encoding in which data files are written.
enum class CodePage { kUtf8, kGbk };

bool IsValidUtf8(std::string_view bytes);

/// Converts between two encodings that iconv knows. What cannot be converted becomes "?".
std::string Recode(std::string_view bytes, const char* from, const char* to);

/// The text of a data file: UTF-8, less a byte-order mark, if it is valid as such, or else GBK.
std::string DecodeText(std::string bytes);

}  // namespace geoplanix
