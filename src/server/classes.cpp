/*
 * Makes the library's commands and its triangle record callable as objects. A class identifier
 * leads FactoryOf to a Factory, which creates an Instance; a client's call enters Instance::Invoke
 * with a slot number, which Call turns into a command or a field. The slot numbers follow the
 * member lists, so those lists and Call must agree on the order. Creation and calls run inside
 * Guarded, so that failures reach the client as a status instead of an exception. A shared count
 * of living instances answers whether the library may be unloaded.
 */
#include "server/classes.h"

#include <atomic>

#include "host/application.h"
#include "server/command_table.h"
#include "text/strings.h"
#include "tin/dian_triangle.h"

namespace geoplanix {
namespace {

using platform::ClassType;
using platform::Component;
using platform::Member;
using platform::MemberKind;
using platform::Result;

constexpr unsigned kInterfaceFlags =
    platform::kDual | platform::kHidden | platform::kNonExtensible | platform::kAutomation;

std::atomic<int> live_instances = 0;

/// Runs `work`, and turns its failure into that of the call.
template <class Work>
auto Guarded(const Work& work) -> Result<decltype(work())> {
  const auto failure = [](ErrorNumber number, const char* description) {
    return platform::Status{static_cast<int>(number), description};
  };
  // A bad_alloc is itself a std::exception, so its handler must stand before the general one, or
  // lack of memory would be reported as an invalid call.
  try {
    return {.value = work()};
  } catch (const Error& error) {
    return {failure(error.Number(), error.what())};
  } catch (const std::bad_alloc&) {
    return {failure(ErrorNumber::kOutOfMemory, "内存不足")};
  } catch (const std::exception& error) {
    return {failure(ErrorNumber::kInvalidCall, error.what())};
  }
}

/// What the objects of both classes share.
class Instance : public Component, public std::enable_shared_from_this<Instance> {
 public:
  explicit Instance(const ClassType& type) : type_(type) { ++live_instances; }
  ~Instance() override { --live_instances; }

  const platform::InterfaceType& Interface() const override { return type_.default_interface; }

  Result<std::int32_t> Invoke(std::size_t slot, std::int32_t argument) override {
    // A call may lead the client to drop its last reference; this one keeps the object alive until
    // Call returns. It needs an object owned by a shared_ptr, as Create makes them.
    const auto keep_alive = shared_from_this();
    return Guarded([&] {
      // Call indexes its tables by slot without a check of its own.
      if (slot >= Interface().members.size()) {
        throw Error(ErrorNumber::kNoSuchMember, "对象不支持该属性或方法");
      }
      return Call(slot, argument);
    });
  }

 private:
  virtual std::int32_t Call(std::size_t slot, std::int32_t argument) = 0;

  const ClassType& type_;
};

/// The commands. An instance holds nothing that they use.
class GeoplanixLib : public Instance {
 public:
  explicit GeoplanixLib(platform::System& system) : Instance(Type()) {
    AttachToApplication(system);
  }

  static const ClassType& Type() {
    static const ClassType type{
        "GeoplanixLib",
        "{7C1E52A1-93B4-4D6F-8A27-5E0B6D41C9F3}",
        platform::kApplicationObject | platform::kCreatable | platform::kPredeclared,
        {"_GeoplanixLib", "{7C1E52A2-93B4-4D6F-8A27-5E0B6D41C9F3}", kInterfaceFlags, Methods()}};
    return type;
  }

 private:
  static std::vector<Member> Methods() {
    std::vector<Member> methods;
    methods.reserve(kCommands.size());
    // Slot n must be kCommands[n], as Call looks it up there.
    for (const Command& command : kCommands) methods.push_back({command.name});
    return methods;
  }

  std::int32_t Call(std::size_t slot, std::int32_t /*argument*/) override {
    const Command& command = kCommands[slot];
    // An entry without a procedure fails by name rather than being called through null.
    if (command.procedure == nullptr) throw Error(std::string(command.name) + " 尚未提供");
    command.procedure();
    return 0;
  }
};

/// A `DianTriangle` with a get and a put for each of its three numbers.
class DianTriangleObject : public Instance {
 public:
  explicit DianTriangleObject(platform::System& /*system*/) : Instance(Type()) {}

  static const ClassType& Type() {
    static const ClassType type{
        "DianTriangle",
        "{7C1E52A3-93B4-4D6F-8A27-5E0B6D41C9F3}",
        platform::kCreatable,
        {"_DianTriangle", "{7C1E52A4-93B4-4D6F-8A27-5E0B6D41C9F3}", kInterfaceFlags, Properties()}};
    return type;
  }

 private:
  static std::vector<Member> Properties() {
    std::vector<Member> members;
    for (const char* name : {"yi", "er", "san"}) {
      members.push_back({name, MemberKind::kPropertyGet});
      members.push_back({name, MemberKind::kPropertyPut});
    }
    return members;
  }

  std::int32_t Call(std::size_t slot, std::int32_t argument) override {
    constexpr std::array kFields = {&DianTriangle::yi, &DianTriangle::er, &DianTriangle::san};
    // Each name takes two slots, get before put: slot 3 is the put of er, as 3 / 2 = 1.
    std::int32_t& field = triangle_.*kFields[slot / 2];
    if (Interface().members[slot].kind == MemberKind::kPropertyGet) return field;
    field = argument;
    return 0;
  }

  DianTriangle triangle_;
};

template <class Class>
class Factory final : public platform::ClassFactory {
 public:
  Result<std::shared_ptr<Component>> CreateInstance(platform::System& system) override {
    return Guarded([&] { return Create(system); });
  }

  Result<std::shared_ptr<Component>> PredeclaredInstance(platform::System& system) override {
    // Weak, so that it does not keep the instance alive: clients on one thread share it while one
    // of them holds it, and the next request after that makes a new one.
    thread_local std::weak_ptr<Component> predeclared;
    return Guarded([&] {
      if ((Class::Type().flags & platform::kPredeclared) == 0) {
        throw Error(ErrorNumber::kNoSuchMember, "该类没有预声明的实例");
      }
      std::shared_ptr<Component> instance = predeclared.lock();
      if (!instance) predeclared = instance = Create(system);
      return instance;
    });
  }

  static ClassFactory* For(std::string_view class_id) {
    // One factory per class, with static lifetime, so callers get a pointer they must not delete.
    static Factory factory;
    return EqualIgnoringCase(class_id, Class::Type().id) ? &factory : nullptr;
  }

 private:
  static std::shared_ptr<Component> Create(platform::System& system) {
    return std::make_shared<Class>(system);
  }
};

}  // namespace

const platform::TypeLibrary& TypeDescription() {
  static const platform::TypeLibrary library{
      .name = "Geoplanix",
      .id = "{7C1E52A0-93B4-4D6F-8A27-5E0B6D41C9F3}",
      .help = "Geoplanix for AutoCAD2007",
      .major_version = 1,
      .minor_version = 0,
      .locale = 0x409,
      .classes = {GeoplanixLib::Type(), DianTriangleObject::Type()}};
  return library;
}

platform::ClassFactory* FactoryOf(std::string_view class_id) {
  platform::ClassFactory* factory = Factory<GeoplanixLib>::For(class_id);
  // A new class must be added here as well as to TypeDescription, or it would be registered
  // without a factory.
  return factory != nullptr ? factory : Factory<DianTriangleObject>::For(class_id);
}

bool HasLiveInstances() { return live_instances > 0; }

}  // namespace geoplanix
