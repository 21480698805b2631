/*
 * Keeps pointers, separate for each thread, to the host system and the running application.
 * `AttachToApplication` must succeed on a thread first: until then the accessors throw there.
 */
#include "host/application.h"

namespace geoplanix {
namespace {

thread_local platform::System* host_system = nullptr;
thread_local acad::Application* host_application = nullptr;
thread_local acad::Application* zoom_application = nullptr;

Error NoApplication() {
  return {ErrorNumber::kNoApplication, "找不到正在运行的 " + std::string(acad::kApplicationClass)};
}

acad::Application& RunningApplication(platform::System& system) {
  const std::any object = system.GetActiveObject(acad::kApplicationClass);
  // The pointer form of `any_cast` gives null for an empty or differently typed object, so that
  // both end in `NoApplication` instead of `bad_any_cast`.
  const auto* application = std::any_cast<acad::Application*>(&object);
  if (application == nullptr) throw NoApplication();
  return **application;
}

}  // namespace

void AttachToApplication(platform::System& system) {
  // The lookup may throw, so it comes before either handle is changed.
  host_application = &RunningApplication(system);
  host_system = &system;
}

platform::System& HostSystem() {
  if (host_system == nullptr) throw NoApplication();
  return *host_system;
}

acad::Application& HostApplication() {
  if (host_application == nullptr) throw NoApplication();
  return *host_application;
}

acad::Application& ZoomApplication() {
  if (zoom_application == nullptr) zoom_application = &RunningApplication(HostSystem());
  return *zoom_application;
}

ScopedVariable::ScopedVariable(const char* name, double value)
    : drawing_(ActiveDocument()), name_(name), old_value_(drawing_.GetVariable(name)) {
  drawing_.SetVariable(name, value);
}

// Goes to the drawing held since construction, even if another has become active meanwhile.
ScopedVariable::~ScopedVariable() { drawing_.SetVariable(name_, old_value_); }

}  // namespace geoplanix
