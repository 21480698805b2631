#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace geoplanix::workbench {

/// The four functions that libgeoplanix.so exports.
struct EntryPoints {
  /// Loads the library from the folder `lib` beside this program's own folder, once and for good:
  /// its forms and its per-thread state may outlive any one client.
  static const EntryPoints& Load();

  decltype(&DllRegisterServer) register_server;
  decltype(&DllUnregisterServer) unregister_server;
  decltype(&DllGetClassObject) get_class_object;
  decltype(&DllCanUnloadNow) can_unload_now;
};

/// The command that a toolbar macro runs: "GCZanGaoCeng" for
/// "-vbarun C:/geoplanix/terratools.dvb!GC.GCZanGaoCeng\n", in the macro's letter case. Any other
/// macro is taken as a command line.
std::string MacroCommand(std::string_view macro);

/// The commands, called by name through the predeclared instance of their class.
class CommandLibrary {
 public:
  explicit CommandLibrary(platform::System& system);

  /// In the order of the interface.
  std::vector<std::string_view> Names() const;

  /// False when there is no command of that name, in any letter case. Throws its failure.
  bool Run(std::string_view name);

 private:
  platform::System& system_;
  const platform::InterfaceType* interface_ = nullptr;
  platform::ClassFactory* factory_ = nullptr;
  std::shared_ptr<platform::Component> instance_;
};

}  // namespace geoplanix::workbench
