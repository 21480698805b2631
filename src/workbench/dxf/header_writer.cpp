/*
 * Writes the header variables and the class list. OwnVariables pairs each variable that the
 * drawing decides with a function that writes its value. A new file gets a fixed set of variables
 * followed by those; a file with a source gets its old header back in its old order, with the
 * drawing's values put in place of the old ones. The handle plan must be complete before either
 * runs, since it supplies the seed.
 */
#include <algorithm>
#include <functional>
#include <limits>

#include "workbench/dxf/records.h"

namespace geoplanix::workbench::dxf {
namespace {

using Variable = std::function<void(Output&)>;

/// The variables that the drawing decides, by name.
std::vector<std::pair<std::string_view, Variable>> OwnVariables(const Drawing& drawing,
                                                                const HandlePlan& handles) {
  const auto integer = [&](int code, std::string_view name) {
    // The code and name are captured by value because they are parameters that end with the outer
    // call; the drawing is held by reference and must outlive the returned functions.
    return [&drawing, code, name](Output& out) {
      out.Integer(code, static_cast<long long>(drawing.GetVariable(name)));
    };
  };
  std::vector<std::pair<std::string_view, Variable>> own = {
      {"$CLAYER", [&](Output& out) { out.Text(8, drawing.ActiveLayer().Name()); }},
      {"$TEXTSTYLE", [&](Output& out) { out.Text(7, drawing.ActiveTextStyle().Name()); }},
      {"$PDMODE", integer(70, "pdmode")},
      {"$PDSIZE", [&](Output& out) { out.Real(40, drawing.GetVariable("pdsize")); }},
      {"$OSMODE", integer(70, "osmode")},
  };
  own.emplace_back("$HANDSEED", [&](Output& out) { out.Raw(5, HandleText(handles.Seed())); });
  return own;
}

void WriteNewHeader(const Drawing& drawing, const HandlePlan& handles, Output& out) {
  out.Raw(9, "$ACADVER");
  out.Raw(1, out.Format().version);
  out.Raw(9, "$DWGCODEPAGE");
  out.Raw(3, out.Format().code_page);
  out.Raw(9, "$INSBASE");
  out.Point(10, {});
  const Box extent = WrittenExtent(drawing);
  out.Raw(9, "$EXTMIN");
  // An empty drawing writes the origin for both corners in place of the bounds of an empty box.
  out.Point(10, extent.IsEmpty() ? PointCoords{} : PointCoords{extent.min_x, extent.min_y, 0});
  out.Raw(9, "$EXTMAX");
  out.Point(10, extent.IsEmpty() ? PointCoords{} : PointCoords{extent.max_x, extent.max_y, 0});
  out.Raw(9, "$MEASUREMENT");
  out.Integer(70, 1);
  out.Raw(9, "$INSUNITS");
  out.Integer(70, 6);  // Metres.
  for (const auto& [name, write] : OwnVariables(drawing, handles)) {
    out.Raw(9, name);
    write(out);
  }
}

}  // namespace

void WriteHeader(const Drawing& drawing, const Source* source, const HandlePlan& handles,
                 Output& out) {
  if (source == nullptr) return WriteNewHeader(drawing, handles, out);
  auto own = OwnVariables(drawing, handles);
  // An R12 file without handles has no use for a seed, so none is added; one already in its header
  // is copied like any other variable.
  if (out.IsR12() && !out.Format().handles)
    std::erase_if(own, [](const auto& v) { return v.first == "$HANDSEED"; });
  out.Raw(source->header_comments);
  for (const auto& [name, tags] : source->header) {
    out.Raw(9, name);
    const auto found = std::ranges::find(own, name, &std::pair<std::string_view, Variable>::first);
    // A variable that the drawing does not decide goes back with the tags it was read with.
    if (found == own.end()) {
      out.Raw(tags);
      continue;
    }
    found->second(out);
    // Erasing what has been written leaves in the list only what the source's header lacked, which
    // the last loop appends.
    own.erase(found);
  }
  for (const auto& [name, write] : own) {
    out.Raw(9, name);
    write(out);
  }
}

Box WrittenExtent(const Drawing& drawing) {
  // An infinite bound becomes the largest finite double of its sign, so the file gets a number
  // that a reader can parse.
  const auto finite = [](double value) {
    return std::clamp(value, std::numeric_limits<double>::lowest(),
                      std::numeric_limits<double>::max());
  };
  const Box extent = drawing.Extent();
  // An empty box is returned unclamped, so that a caller can still test it with IsEmpty.
  if (extent.IsEmpty()) return extent;
  return {finite(extent.min_x), finite(extent.min_y), finite(extent.max_x), finite(extent.max_y)};
}

void WriteClasses(Output& out) {
  struct Class {
    std::string_view dxf_name;
    std::string_view cpp_name;
  };
  // Types outside the basic DXF set have to be declared here before the objects section uses them;
  // WriteObjects writes the first three.
  constexpr std::array<Class, 4> kClasses = {{
      {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
      {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
      {"LAYOUT", "AcDbLayout"},
      {"DICTIONARYVAR", "AcDbDictionaryVar"},
  }};
  for (const Class& known : kClasses) {
    out.Raw(0, "CLASS");
    out.Raw(1, known.dxf_name);
    out.Raw(2, known.cpp_name);
    out.Raw(3, "ObjectDBX Classes");
    out.Integer(90, 0);
    out.Integer(91, 0);
    out.Integer(280, 0);
    // 0 marks the class as one of objects, not of entities.
    out.Integer(281, 0);
  }
}

}  // namespace geoplanix::workbench::dxf
