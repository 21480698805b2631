// The handles through which commands reach the running application. Each thread has its own.
#pragma once

#include "acad/application.h"
#include "platform/system.h"

namespace geoplanix {

/// Attaches to the application that is already running. Throws when there is none, and then
/// leaves the handles as they were.
void AttachToApplication(platform::System& system);

platform::System& HostSystem();
acad::Application& HostApplication();

/// A second handle, made on first use and kept from then on, only for changing the view.
acad::Application& ZoomApplication();

inline acad::Document& ActiveDocument() { return HostApplication().ActiveDocument(); }
inline acad::Block& ModelSpace() { return ActiveDocument().ModelSpace(); }
inline acad::Utility& CommandLine() { return HostApplication().CommandLine(); }
inline platform::Dialogs& Desktop() { return HostSystem().Desktop(); }

/// Sets a system variable for as long as it lives, then puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, double value);
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  acad::Document& drawing_;
  const char* name_;
  double old_value_;
};

}  // namespace geoplanix
