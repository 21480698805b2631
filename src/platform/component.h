// How a library of commands describes itself, and how its objects are made and called.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace geoplanix::platform {

enum class MemberKind { kMethod, kPropertyGet, kPropertyPut };

struct Member {
  std::string_view name;
  MemberKind kind = MemberKind::kMethod;
};

enum TypeFlag : unsigned {
  // Of a class.
  kApplicationObject = 1 << 0,
  kCreatable = 1 << 1,
  kPredeclared = 1 << 2,
  // Of an interface.
  kDual = 1 << 3,
  kHidden = 1 << 4,
  kNonExtensible = 1 << 5,
  kAutomation = 1 << 6,
};

struct InterfaceType {
  std::string_view name;
  std::string_view id;
  unsigned flags = 0;
  /// A member's position is its slot. Clients that bind directly rely on it.
  std::vector<Member> members;

  /// The slot for a call by name, without regard to letter case.
  std::optional<std::size_t> SlotOf(std::string_view member_name,
                                    MemberKind kind = MemberKind::kMethod) const;
};

struct ClassType {
  std::string_view name;
  std::string_view id;
  unsigned flags = 0;
  InterfaceType default_interface;
};

struct TypeLibrary {
  std::string_view name;
  std::string_view id;
  std::string_view help;
  int major_version = 0;
  int minor_version = 0;
  int locale = 0;
  std::vector<ClassType> classes;
};

/// How a call ended. No failure leaves the library as an exception.
struct Status {
  int number = 0;  ///< 0 for success, else an `ErrorNumber`.
  std::string description;

  bool Failed() const { return number != 0; }
};

template <class Value>
struct Result {
  Status status;
  Value value{};
};

class Component {
 public:
  virtual ~Component() = default;

  virtual const InterfaceType& Interface() const = 0;

  /// Calls the member in `slot`. Only a put reads `argument`, and only a get gives a value.
  virtual Result<std::int32_t> Invoke(std::size_t slot, std::int32_t argument = 0) = 0;
};

class ClassFactory {
 public:
  virtual Result<std::shared_ptr<Component>> CreateInstance(System& system) = 0;

  /// The instance for clients that create none themselves. The first call on a thread makes it,
  /// and it lasts as long as a client holds it.
  virtual Result<std::shared_ptr<Component>> PredeclaredInstance(System& system) = 0;

 protected:
  ~ClassFactory() = default;
};

/// What installed libraries have told the system about themselves.
struct Registry {
  std::map<std::string, const TypeLibrary*> libraries;  ///< By name.
  std::map<std::string, std::string> class_ids;         ///< By "Library.Class".
};

}  // namespace geoplanix::platform

// All that a library of commands exports.
#pragma GCC visibility push(default)
extern "C" {
void DllRegisterServer(geoplanix::platform::Registry& registry);
void DllUnregisterServer(geoplanix::platform::Registry& registry);
/// Null for a class that the library does not have.
geoplanix::platform::ClassFactory* DllGetClassObject(std::string_view class_id);
/// True when no object of the library is alive.
bool DllCanUnloadNow();
}
#pragma GCC visibility pop
