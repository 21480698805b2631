/*
 * Tells valid UTF-8 from other bytes by decoding it here, and leaves the conversions to iconv.
 * Both public conversions run one loop, which either puts "?" for what does not fit or stops there
 * and reports the offset. Decoding a data file joins the two halves: the validity check decides
 * whether the bytes are kept or converted from GBK.
 */
#include "text/encoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "text/error.h"

namespace geoplanix {
namespace {

/// The length of the UTF-8 character that `bytes` starts with; 0 when it starts with none.
std::size_t Utf8Length(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return 1;
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (lead < 0xC0 || lead > 0xF4 || bytes.size() < length) return 0;
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
  // 4.
  char32_t code = lead & (0x7F >> length);
  for (const char next : bytes.substr(1, length - 1)) {
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  // Indexed by length, this turns away overlong forms: C0 80 decodes to 0, which is below 0x80.
  constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code >= kLeast[length] && code <= 0x10FFFF && !surrogate ? length : 0;
}

/// With `replace`, what cannot be converted becomes "?" and the conversion goes on.
PartRecoded Convert(std::string_view bytes, const char* from, const char* to, bool replace) {
  iconv_t opened = iconv_open(to, from);
  if (reinterpret_cast<std::intptr_t>(opened) == -1) {
    throw Error(std::string("不支持的文字编码：") + from + " -> " + to);
  }
  const std::unique_ptr<void, int (*)(iconv_t)> converter(opened, iconv_close);
  PartRecoded result;
  std::array<char, 4096> chunk;
  std::size_t done = 0;
  while (done < bytes.size()) {
    char* in = const_cast<char*>(bytes.data() + done);
    std::size_t in_left = bytes.size() - done;
    char* out = chunk.data();
    std::size_t out_left = chunk.size();
    // E2BIG only means that `chunk` is full, so the next round goes on from `done`.
    const bool stuck =
        iconv(converter.get(), &in, &in_left, &out, &out_left) == std::size_t(-1) && errno != E2BIG;
    result.text.append(chunk.data(), out);
    done = bytes.size() - in_left;
    if (!stuck || in_left == 0) continue;
    if (!replace) {
      result.stuck_at = done;
      break;
    }
    result.text += '?';
    // A whole UTF-8 character becomes one "?", not one for each of its bytes.
    done += std::string_view(from) == "UTF-8" ? FirstCharacter(bytes.substr(done)).size() : 1;
  }
  return result;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    // Plain ASCII, as in most data files, eight bytes at a time.
    std::uint64_t eight = 0;
    if (bytes.size() >= sizeof eight) {
      std::memcpy(&eight, bytes.data(), sizeof eight);
      if ((eight & 0x8080808080808080) == 0) {
        bytes.remove_prefix(sizeof eight);
        continue;
      }
    }
    const std::size_t length = Utf8Length(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::string Recode(std::string_view bytes, const char* from, const char* to) {
  return Convert(bytes, from, to, true).text;
}

PartRecoded RecodeUntilStuck(std::string_view bytes, const char* from, const char* to) {
  return Convert(bytes, from, to, false);
}

std::string_view FirstCharacter(std::string_view bytes) {
  // At least 1, or `Convert` would never get past a byte that starts no character.
  return bytes.substr(0, std::max<std::size_t>(Utf8Length(bytes), 1));
}

std::string DecodeText(std::string bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A single invalid byte makes the whole file count as GBK.
  if (!IsValidUtf8(bytes)) return Recode(bytes, "GBK", "UTF-8");
  if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  return bytes;
}

}  // namespace geoplanix
