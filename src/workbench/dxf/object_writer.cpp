/*
 * Writes the objects section of a new file: the root dictionary, the dictionaries it lists, and
 * the objects those name. Entries point forward to objects written further down, which works
 * because the handle plan is fixed beforehand. It needs a plan made without a source, since only
 * that one fills the fixed handles, and a drawing with a paper space block.
 */
#include "workbench/dxf/records.h"

namespace geoplanix::workbench::dxf {
namespace {

// Leaves the dictionary open: its entries must follow directly, before another object begins.
void WriteDictionaryHead(std::string_view type, std::uint64_t handle, std::uint64_t owner,
                         Output& out) {
  out.Raw(0, type);
  out.Handle(5, handle);
  out.Owner(owner);
  out.Subclass("AcDbDictionary");
  out.Integer(281, 1);
}

void WriteEntry(std::string_view name, std::uint64_t handle, Output& out) {
  // The name comes right before its handle, as a reader pairs them by order.
  out.Raw(3, name);
  out.Handle(350, handle);
}

/// A layout with the plot settings that a new drawing has.
void WriteLayout(std::string_view name, int order, std::uint64_t handle, std::uint64_t block,
                 const HandlePlan& handles, Output& out) {
  // The order of the subclasses matters: codes such as 1, 70 and 76 occur in both and get their
  // meaning from the marker before them.
  out.Raw(0, "LAYOUT");
  out.Handle(5, handle);
  out.Owner(handles.Fixed().layouts);
  out.Subclass("AcDbPlotSettings");
  out.Raw(1, "");
  out.Raw(2, "none_device");
  out.Raw(4, "ISO_A3_(420.00_x_297.00_MM)");
  out.Raw(6, "");
  for (const int code : {40, 41, 42, 43}) out.Real(code, 7.5);
  // The sheet's width and height in millimetres, matching the A3 name above and the limits and
  // extents below.
  out.Real(44, 420);
  out.Real(45, 297);
  for (const int code : {46, 47, 48, 49}) out.Real(code, 0);
  out.Real(140, 0);
  out.Real(141, 0);
  out.Real(142, 1);
  out.Real(143, 1);
  out.Integer(70, 688);
  out.Integer(72, 1);
  out.Integer(73, 0);
  out.Integer(74, 5);
  out.Raw(7, "");
  out.Integer(75, 16);
  out.Integer(76, 0);
  out.Integer(77, 2);
  out.Integer(78, 300);
  out.Real(147, 1);
  out.Real(148, 0);
  out.Real(149, 0);
  out.Subclass("AcDbLayout");
  out.Raw(1, name);
  out.Integer(70, 1);
  out.Integer(71, order);
  out.Point2d(10, {});
  out.Point2d(11, {420, 297, 0});
  out.Point(12, {});
  out.Point(14, {});
  out.Point(15, {420, 297, 0});
  out.Real(146, 0);
  out.Point(13, {});
  // The axes of the layout's coordinate system are those of the world.
  out.Point(16, {1, 0, 0});
  out.Point(17, {0, 1, 0});
  out.Integer(76, 0);
  // This second owner tag, after the AcDbLayout marker, ties the layout to its space's block
  // record; the first one named the dictionary of layouts.
  out.Owner(block);
}

/// The multiline style that every drawing has.
void WriteStandardLineStyle(const FixedHandles& fixed, Output& out) {
  out.Raw(0, "MLINESTYLE");
  out.Handle(5, fixed.standard_line_style);
  out.Owner(fixed.line_styles);
  out.Subclass("AcDbMlineStyle");
  out.Raw(2, "Standard");
  out.Integer(70, 0);
  out.Raw(3, "");
  out.Integer(62, 256);
  out.Real(51, 90);
  out.Real(52, 90);
  // The number of elements, which must match the offsets in the loop below: two lines, one unit
  // apart.
  out.Integer(71, 2);
  for (const double offset : {0.5, -0.5}) {
    out.Real(49, offset);
    out.Integer(62, 256);
    out.Raw(6, "BYLAYER");
  }
}

}  // namespace

void WriteObjects(const HandlePlan& handles, Output& out) {
  const FixedHandles& fixed = handles.Fixed();
  // Owner 0 marks the root, which belongs to nothing.
  WriteDictionaryHead("DICTIONARY", fixed.root, 0, out);
  WriteEntry("ACAD_GROUP", fixed.groups, out);
  WriteEntry("ACAD_LAYOUT", fixed.layouts, out);
  WriteEntry("ACAD_MLINESTYLE", fixed.line_styles, out);
  WriteEntry("ACAD_PLOTSTYLENAME", fixed.plot_styles, out);
  // A new drawing has no groups, so this dictionary stays empty, but the root's entry still needs
  // it to exist.
  WriteDictionaryHead("DICTIONARY", fixed.groups, fixed.root, out);
  WriteDictionaryHead("DICTIONARY", fixed.layouts, fixed.root, out);
  WriteEntry("Layout1", fixed.paper_layout, out);
  WriteEntry("Model", fixed.model_layout, out);
  WriteDictionaryHead("DICTIONARY", fixed.line_styles, fixed.root, out);
  WriteEntry("Standard", fixed.standard_line_style, out);
  WriteStandardLineStyle(fixed, out);
  WriteDictionaryHead("ACDBDICTIONARYWDFLT", fixed.plot_styles, fixed.root, out);
  WriteEntry("Normal", fixed.normal, out);
  // The default goes in a second subclass, so all entries must be written before it. It names the
  // same placeholder as the entry Normal.
  out.Subclass("AcDbDictionaryWithDefault");
  out.Handle(340, fixed.normal);
  out.Raw(0, "ACDBPLACEHOLDER");
  out.Handle(5, fixed.normal);
  out.Owner(fixed.plot_styles);
  // The handles of the two spaces' records come from the plan of the blocks.
  WriteLayout("Model", 0, fixed.model_layout, handles.ModelRecord(), handles, out);
  // The order matches the tabs: the model is 0 and the first sheet 1.
  WriteLayout("Layout1", 1, fixed.paper_layout, handles.PaperRecord(), handles, out);
}

}  // namespace geoplanix::workbench::dxf
