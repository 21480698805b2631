// The version, code page and line ends of a DXF file.
#pragma once

#include <string>
#include <string_view>

namespace geoplanix::workbench::dxf {

inline constexpr std::string_view kR12 = "AC1009";
inline constexpr std::string_view kR2007 = "AC1021";

struct FileFormat {
  std::string version{kR2007};
  std::string code_page = "ANSI_936";
  bool crlf = true;
  /// An R12 file has handles only when its header says so.
  bool handles = true;

  /// R12 has no owners or subclass markers.
  bool IsR12() const { return version <= kR12; }
  /// From R2007 on, every text is UTF-8 whatever the code page says.
  bool IsUtf8() const { return version >= kR2007; }
};

/// The iconv name of a code page such as "ANSI_936".
std::string IconvName(std::string_view code_page);

/// A text as the file holds it, from UTF-8. What the code page cannot hold becomes \U+XXXX.
std::string FileText(std::string_view text, const FileFormat& format);

/// A text in UTF-8, from the bytes of the file, with its \U+XXXX escapes resolved. False in
/// `exact` when some bytes were not valid in the file's encoding, or when `FileText` would not
/// give the same bytes again.
std::string MemoryText(std::string_view bytes, const FileFormat& format, bool& exact);

}  // namespace geoplanix::workbench::dxf
