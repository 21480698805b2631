// Reading the tags of one record of an entity.
#pragma once

#include <string>
#include <string_view>

#include "text/error.h"
#include "text/strings.h"
#include "workbench/dxf/parse_entity.h"

namespace geoplanix::workbench::dxf {

inline bool IsShortInteger(int code) {
  const auto within = [code](int first, int last) { return code >= first && code <= last; };
  return within(60, 79) || within(170, 179) || within(270, 289) || within(370, 389) ||
         within(400, 409) || within(1060, 1070);
}

/// The common properties that every writer writes.
inline bool IsCommon(int code) {
  return code == 0 || code == 5 || code == 8 || code == 62 || code == 67 || code == 100 ||
         code == 330 || code == 370 || code == 60;
}

/// Reads the tags of one record into the fields of one entity.
class RecordParser {
 public:
  RecordParser(const Record& record, const ParseContext& context)
      : record_(record), context_(context) {}

  double Real(const TagView& tag) const {
    const auto value = ParseReal(tag.value);
    if (!value) Fail(tag, "不是有效的数");
    return *value;
  }

  /// Within the 16 or 32 bits that the code has.
  long long Integer(const TagView& tag) const {
    const auto value = ParseInteger(tag.value);
    const long long most = IsShortInteger(tag.code) ? 32767 : 2147483647;
    if (!value || *value > most || *value < -most - 1) Fail(tag, "不是有效的整数");
    return *value;
  }

  std::string Text(const TagView& tag, bool& exact) const {
    return MemoryText(tag.value, context_.format, exact);
  }

  /// The name of a layer, style or block, without the blanks around it, as its own record has it.
  std::string Name(const TagView& tag, bool& exact) const {
    return MemoryText(Trim(tag.value), context_.format, exact);
  }

  [[noreturn]] void Fail(const TagView& tag, std::string_view reason) const {
    const std::string what = "组码 " + std::to_string(tag.code) + " 的值“" + Excerpt(tag.value) +
                             "”" + std::string(reason);
    if (context_.reader != nullptr) context_.reader->Fail(tag.line + 1, what);
    throw Error(ErrorNumber::kBadContent, what);
  }

  /// Calls `take(tag)` for each tag that is not common; what it refuses makes the entity
  /// incomplete.
  template <class Take>
  void Walk(ParsedEntity& parsed, const Take& take) {
    bool in_group = false;
    for (const TagView& tag : record_) {
      if (tag.code == 102) {
        in_group = !in_group && tag.value.starts_with('{');
        parsed.complete = false;
        continue;
      }
      if (in_group || tag.code >= 1000) {
        parsed.complete = false;
        continue;
      }
      if (IsCommon(tag.code)) {
        Common(tag, parsed);
      } else if (tag.code == 210 || tag.code == 220 || tag.code == 230) {
        (tag.code == 210   ? extrusion_.x
         : tag.code == 220 ? extrusion_.y
                           : extrusion_.z) = Real(tag);
      } else if (!take(tag)) {
        parsed.complete = false;
      }
    }
    if (!(extrusion_ == PointCoords{0, 0, 1})) parsed.complete = false;
  }

  const PointCoords& Extrusion() const { return extrusion_; }
  std::string_view Layer() const { return layer_; }

  /// Sets x, y or z of `p` from a tag of the codes `base`, `base + 10` and `base + 20`.
  bool Coordinate(const TagView& tag, int base, PointCoords& p) const {
    if (tag.code == base)
      p.x = Real(tag);
    else if (tag.code == base + 10)
      p.y = Real(tag);
    else if (tag.code == base + 20)
      p.z = Real(tag);
    else
      return false;
    return true;
  }

 private:
  void Common(const TagView& tag, ParsedEntity& parsed) {
    Entity& entity = parsed.entity;
    switch (tag.code) {
      case 5: parsed.handle = ParseHandle(tag.value).value_or(0); break;
      case 330:
        if (parsed.owner == 0) parsed.owner = ParseHandle(tag.value).value_or(0);
        break;
      case 8: layer_ = Trim(tag.value); break;
      case 62: entity.color = static_cast<std::int16_t>(Integer(tag)); break;
      case 370: entity.lineweight = static_cast<std::int16_t>(Integer(tag)); break;
      case 60: entity.hidden = Integer(tag) != 0; break;
      case 67: parsed.paper_space = Integer(tag) != 0; break;
      default: break;
    }
  }

  const Record& record_;
  const ParseContext& context_;
  PointCoords extrusion_{0, 0, 1};
  std::string_view layer_ = "0";
};

}  // namespace geoplanix::workbench::dxf
