/*
 * Turns a form into text by walking its controls once for the top level and once more for each
 * frame. Nesting is found from the frame pointers and shows as two more spaces of indent.
 */
#include "workbench/console/form_listing.h"

namespace geoplanix::workbench {
namespace {

using platform::Control;
using platform::ControlKind;

std::string Describe(const Control& control) {
  const std::string& name = control.Name();
  switch (control.Kind()) {
    case ControlKind::kFrame:
    case ControlKind::kLabel: return name + " " + control.Text();
    case ControlKind::kOptionButton:
      return name + (control.IsSelected() ? " (*) " : " ( ) ") + control.Text();
    case ControlKind::kCommandButton: return name + " <" + control.Text() + ">";
    case ControlKind::kTextBox:
    case ControlKind::kComboBox: break;
  }
  // Only text and combo boxes get here: one with items reads "name=text  {a, b}", and without
  // items the braces are left out.
  std::string choices;
  for (const std::string& item : control.Items()) choices += (choices.empty() ? "" : ", ") + item;
  return name + "=" + control.Text() + (choices.empty() ? "" : "  {" + choices + "}");
}

void AppendControls(std::string& listing, platform::Form& form, const Control* frame,
                    const std::string& indent) {
  for (const Control& control : form.Controls()) {
    // Frames are matched by address, so `frame` must point at the form's own control and not at a
    // copy.
    if (control.Frame() != frame) continue;
    listing += "\n" + indent + Describe(control) + (control.IsUsable() ? "" : "  (不可用)");
    if (control.Kind() == ControlKind::kFrame)
      AppendControls(listing, form, &control, indent + "  ");
  }
}

}  // namespace

std::string FormListing(platform::Form& form) {
  std::string listing = "窗体 " + form.Name();
  if (!form.Title().empty()) listing += " " + form.Title();
  AppendControls(listing, form, nullptr, "  ");
  return listing;
}

}  // namespace geoplanix::workbench
