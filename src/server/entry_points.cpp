/*
 * Enters the library and its classes in a registry or takes them out, hands out class factories
 * and tells whether the library may be unloaded.
 */
#include "platform/component.h"
#include "server/classes.h"

namespace {

using geoplanix::TypeDescription;
using geoplanix::platform::ClassFactory;
using geoplanix::platform::ClassType;
using geoplanix::platform::Registry;

std::string LibraryName() { return std::string(TypeDescription().name); }

// Gives Geoplanix.DianTriangle for the class DianTriangle. Registering and unregistering must
// build the same key, or entries would stay behind.
std::string ProgrammaticId(const ClassType& type) {
  return LibraryName() + "." + std::string(type.name);
}

}  // namespace

void DllRegisterServer(Registry& registry) {
  registry.libraries[LibraryName()] = &TypeDescription();
  for (const ClassType& type : TypeDescription().classes) {
    registry.class_ids[ProgrammaticId(type)] = type.id;
  }
}

void DllUnregisterServer(Registry& registry) {
  registry.libraries.erase(LibraryName());
  for (const ClassType& type : TypeDescription().classes) {
    registry.class_ids.erase(ProgrammaticId(type));
  }
}

ClassFactory* DllGetClassObject(std::string_view class_id) {
  return geoplanix::FactoryOf(class_id);
}

bool DllCanUnloadNow() { return !geoplanix::HasLiveInstances(); }
