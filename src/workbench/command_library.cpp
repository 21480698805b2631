/*
 * Commands in the shared library are found and run by name. Load resolves the library's exports
 * once; the constructor registers the server in a registry of its own and takes from it the class
 * factory and the interface that Names lists and Run searches. MacroCommand stands apart and turns
 * a toolbar macro into a name that Run can take.
 */
#include "workbench/command_library.h"

#include <dlfcn.h>

#include <filesystem>

#include "text/error.h"
#include "text/strings.h"
#include "workbench/typed_lines.h"

namespace geoplanix::workbench {
namespace {

// The argument must come straight from dlopen or dlsym, since dlerror describes the latest failure
// only.
template <class Pointer>
Pointer Required(void* address) {
  if (address == nullptr) throw Error(std::string("无法装入命令库：") + dlerror());
  return reinterpret_cast<Pointer>(address);
}

// The error number is carried over, so that a caller can still tell a cancelled command from a
// failed one.
template <class Value>
Value Checked(platform::Result<Value> result) {
  const platform::Status& status = result.status;
  if (status.Failed()) throw Error(static_cast<ErrorNumber>(status.number), status.description);
  return std::move(result.value);
}

}  // namespace

std::string MacroCommand(std::string_view macro) {
  macro = Trim(macro.substr(0, macro.find_first_of("\r\n")));
  const Phrase phrase(macro);
  if (phrase.verb != "-vbarun") return std::string(macro);
  // The cut at '!' comes first because the path before it may hold a dot, as in "terratools.dvb".
  // Where '!' or '.' is absent, find gives npos, npos + 1 wraps to 0 and the text stays whole.
  std::string_view procedure = phrase.rest.substr(phrase.rest.find('!') + 1);  // The project.
  procedure = procedure.substr(procedure.find('.') + 1);                       // The module.
  return std::string(Trim(procedure));
}

const EntryPoints& EntryPoints::Load() {
  static const EntryPoints entry_points = [] {
    // Two steps up from the program: /opt/g/bin/app gives /opt/g, and so
    // /opt/g/lib/libgeoplanix.so.
    const auto prefix = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    void* library = Required<void*>(dlopen((prefix / "lib/libgeoplanix.so").c_str(), RTLD_NOW));
    return EntryPoints{Required<decltype(register_server)>(dlsym(library, "DllRegisterServer")),
                       Required<decltype(unregister_server)>(dlsym(library, "DllUnregisterServer")),
                       Required<decltype(get_class_object)>(dlsym(library, "DllGetClassObject")),
                       Required<decltype(can_unload_now)>(dlsym(library, "DllCanUnloadNow"))};
  }();
  return entry_points;
}

CommandLibrary::CommandLibrary(platform::System& system) : system_(system) {
  const EntryPoints& library = EntryPoints::Load();
  platform::Registry registry;
  library.register_server(registry);
  const std::string& class_id = registry.class_ids.at("Geoplanix.GeoplanixLib");
  factory_ = library.get_class_object(class_id);
  for (const platform::ClassType& type : registry.libraries.at("Geoplanix")->classes) {
    if (type.id == class_id) interface_ = &type.default_interface;
  }
}

std::vector<std::string_view> CommandLibrary::Names() const {
  std::vector<std::string_view> names;
  for (const platform::Member& member : interface_->members) names.push_back(member.name);
  return names;
}

bool CommandLibrary::Run(std::string_view name) {
  const std::optional<std::size_t> slot = interface_->SlotOf(name);
  if (!slot) return false;
  // Made at the first known command and kept, so later commands share its state.
  if (!instance_) instance_ = Checked(factory_->PredeclaredInstance(system_));
  Checked(instance_->Invoke(*slot));
  return true;
}

}  // namespace geoplanix::workbench
