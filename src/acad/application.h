#pragma once

#include <string>
#include <string_view>

#include "acad/document.h"
#include "acad/utility.h"

namespace geoplanix::acad {

/// The class under which the running application is found, as an `Application*`.
inline constexpr std::string_view kApplicationClass = "AutoCAD.Application.17";

struct ToolbarButton {
  std::string name;
  std::string help;
  std::string macro;
  std::string small_bitmap;
  std::string large_bitmap;
};

/// Buttons and separators are added at its end.
class Toolbar {
 public:
  virtual void AddToolbarButton(const ToolbarButton& button) = 0;
  virtual void AddSeparator() = 0;

 protected:
  ~Toolbar() = default;
};

class Application {
 public:
  /// The drawing in use. It may be another one by the next command.
  virtual Document& ActiveDocument() = 0;

  virtual Utility& CommandLine() = 0;

  /// A new toolbar in the first menu group. Throws when that has one of this name.
  virtual Toolbar& AddToolbar(std::string_view name) = 0;

  virtual void ZoomWindow(const PointCoords& corner, const PointCoords& opposite) = 0;
  virtual void ZoomExtents() = 0;
  virtual void ZoomAll() = 0;

 protected:
  ~Application() = default;
};

}  // namespace geoplanix::acad
