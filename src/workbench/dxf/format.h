// The version, code page and line ends of a DXF file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace geoplanix::workbench::dxf {

inline constexpr std::string_view kR12 = "AC1009";
inline constexpr std::string_view kR2007 = "AC1021";

struct FileFormat {
  std::string version{kR2007};
  std::string code_page = "ANSI_936";
  bool crlf = true;
  /// An R12 file has handles only when its header says so.
  bool handles = true;
  /// Of a file before R2007 whose header names no code page (read in `code_page` all the same):
  /// the texts beyond ASCII that it holds, which are written back in its own bytes. Any other
  /// such text is written as \U+XXXX, which every reader takes alike, whatever code page it
  /// supposes.
  std::shared_ptr<std::unordered_set<std::string>> own_texts;

  /// R12 has no owners or subclass markers.
  bool IsR12() const { return version <= kR12; }
  /// From R2007 on, every text is UTF-8 whatever the code page says.
  bool IsUtf8() const { return version >= kR2007; }
};

/// The iconv name of a code page such as "ANSI_936".
std::string IconvName(std::string_view code_page);

/// A text as the file holds it, from UTF-8. What the code page cannot hold becomes \U+XXXX, and
/// so does all of a text that a file without a code page did not bring.
std::string FileText(std::string_view text, const FileFormat& format);

/// A text in UTF-8, from the bytes of the file, with its \U+XXXX escapes resolved. False in
/// `exact` when some bytes were not valid in the file's encoding, or when `FileText` would not
/// give the same bytes again. Notes the text among the file's own, when it keeps them.
std::string MemoryText(std::string_view bytes, const FileFormat& format, bool& exact);

}  // namespace geoplanix::workbench::dxf
