/*
 * Converts texts between UTF-8 in memory and the encoding of a DXF file. Reading decodes the bytes
 * first and resolves \U+XXXX escapes afterwards; writing encodes one character at a time and
 * escapes what will not convert. The two directions share `own_texts`, filled while reading and
 * consulted while writing, so the same format must serve both.
 */
#include "workbench/dxf/format.h"

#include <algorithm>
#include <charconv>

#include "text/encoding.h"
#include "text/strings.h"

namespace geoplanix::workbench::dxf {
namespace {

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return (c & 0x80) == 0; });
}

/// The length of the UTF-8 character that `text` starts with, taken as valid.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The clamp keeps a character cut off at the end of the text from reaching past it.
  return std::min(length, text.size());
}

char32_t CodePoint(std::string_view character) {
  if (character.size() == 1) return static_cast<unsigned char>(character[0]);
  // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
  char32_t code = static_cast<unsigned char>(character[0]) & (0x7F >> character.size());
  for (const char next : character.substr(1)) code = code << 6 | (next & 0x3F);
  return code;
}

// Three bytes are enough, because four hex digits cannot exceed 0xFFFF.
void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

/// \U+XXXX, of a character that is not ASCII.
std::string Escape(std::string_view character) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, CodePoint(character), 16).ptr;
  std::string hex(digits, end);
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Pads to four digits, so E9 becomes \U+00E9.
  return "\\U+" + std::string(4 - std::min<std::size_t>(4, hex.size()), '0') + hex;
}

/// Resolves \U+XXXX, which any version may hold.
std::string ResolveEscapes(std::string text) {
  std::size_t at = text.find("\\U+");
  if (at == std::string::npos) return text;
  std::string resolved;
  std::size_t done = 0;
  for (; at != std::string::npos; at = text.find("\\U+", at)) {
    unsigned code = 0;
    const char* digits = text.data() + at + 3;
    // With fewer than four characters left the range is empty, which `from_chars` reports as an
    // error.
    const auto end = text.size() >= at + 7 ? digits + 4 : digits;
    const auto [stop, error] = std::from_chars(digits, end, code, 16);
    // Bad digits and surrogates, which are no characters by themselves, stay in the text as they
    // stand: `done` does not move, so a later append copies them.
    if (error != std::errc() || stop != end || (code >= 0xD800 && code <= 0xDFFF)) {
      at += 3;
      continue;
    }
    // In "a\U+4E2Db" the escape is at 1: "a" is copied, the character added, and both positions
    // move to 8, where "b" follows.
    resolved.append(text, done, at - done);
    AppendUtf8(resolved, code);
    at += 7;
    done = at;
  }
  return resolved + text.substr(done);
}

}  // namespace

std::string IconvName(std::string_view code_page) {
  const std::string lower = LowerCase(Trim(code_page));
  // "ANSI_936" gives "CP936" and "dos850" gives "CP850"; any other name, even an empty one, falls
  // back to CP1252.
  if (lower.starts_with("ansi_")) return "CP" + lower.substr(5);
  if (lower.starts_with("dos")) return "CP" + lower.substr(3);
  return "CP1252";
}

std::string FileText(std::string_view text, const FileFormat& format) {
  if (format.IsUtf8() || IsAscii(text)) return std::string(text);
  // No set means that texts need not be told apart, so each may use the code page.
  const bool own = !format.own_texts || format.own_texts->contains(std::string(text));
  const std::string code_page = IconvName(format.code_page);
  std::string encoded;
  while (!text.empty()) {
    const std::string_view character = text.substr(0, CharacterLength(text));
    text.remove_prefix(character.size());
    if (character.size() == 1) {
      encoded += character;
      continue;
    }
    const std::string converted = own ? Recode(character, "UTF-8", code_page.c_str()) : "";
    // A real "?" is a single byte and was copied above, so "?" here means that the conversion
    // failed.
    encoded += converted != "?" && !converted.empty() ? converted : Escape(character);
  }
  return encoded;
}

// `exact` is only ever lowered, never set to true, so the caller must start it as true.
std::string MemoryText(std::string_view bytes, const FileFormat& format, bool& exact) {
  // Written again, an escaped character would be written as itself.
  if (bytes.find("\\U+") != std::string_view::npos) exact = false;
  if (IsAscii(bytes)) return ResolveEscapes(std::string(bytes));
  if (format.IsUtf8()) {
    exact = exact && IsValidUtf8(bytes);
    return ResolveEscapes(std::string(bytes));
  }
  const std::string decoded = Recode(bytes, IconvName(format.code_page).c_str(), "UTF-8");
  // Bytes that the code page does not know come out as "?".
  exact = exact && std::ranges::count(decoded, '?') == std::ranges::count(bytes, '?');
  // Escapes are looked for after decoding, because in a code page such as 936 the second byte of a
  // character can equal a backslash.
  std::string text = ResolveEscapes(decoded);
  // Stored with escapes resolved, the form in which `FileText` looks it up.
  if (format.own_texts) format.own_texts->insert(text);
  return text;
}

}  // namespace geoplanix::workbench::dxf
