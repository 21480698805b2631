/*
 * Exercises the command library through its published entry points, as a client would: register
 * it, look up a class id, get the factory, create an instance and invoke members by slot. The
 * first tests fix the type description and the rules for unloading. The later ones run commands
 * against a job's session or a machine without the application, and look at state that outlasts a
 * call: the application handle and predeclared instance held per thread, and the zoom handle kept
 * between instances. Failures come back as a status with a number and a description.
 */
#include <gmock/gmock.h>

#include <regex>
#include <sstream>
#include <thread>

#include "server/command_table.h"
#include "support/job.h"
#include "text/strings.h"
#include "workbench/command_library.h"

namespace geoplanix {
namespace {

using platform::ClassType;
using platform::Component;
using platform::MemberKind;
using testing::HasSubstr;

// Repeated calls reach the same library state: an object made through one call is seen by
// can_unload_now in another.
const workbench::EntryPoints& Library() { return workbench::EntryPoints::Load(); }

// Makes a new registry on each call, so a test may add or remove entries without disturbing the
// others.
platform::Registry Registered() {
  platform::Registry registry;
  Library().register_server(registry);
  return registry;
}

// The result refers to a class description reached through the registry, so callers keep the
// registry in a local variable. An unknown name throws, which fails the test.
const ClassType& ClassNamed(const platform::Registry& registry, std::string_view name) {
  for (const ClassType& type : registry.libraries.at("Geoplanix")->classes) {
    if (type.name == name) return type;
  }
  throw std::out_of_range(std::string(name));
}

// Goes the way a client does, from the name "Geoplanix.X" to the class id and from the id to the
// factory. The registry ends with this function while the factory is still used afterwards, so the
// factory must not depend on it. An unknown name throws at the lookup, before a null pointer could
// be dereferenced.
platform::ClassFactory& FactoryFor(std::string_view name) {
  const platform::Registry registry = Registered();
  return *Library().get_class_object(registry.class_ids.at("Geoplanix." + std::string(name)));
}

/// A machine on which the application is not running.
class Machine {
 public:
  Machine() : console_({".", CodePage::kUtf8}, out_, out_), system_(console_, {"."}, nullptr) {}
  platform::System& System() { return system_; }

 private:
  // The order matters: the console writes to the stream and the system is built on the console, so
  // each has to exist before the next and outlive it.
  std::ostringstream out_;
  workbench::Console console_;
  workbench::LocalSystem system_;
};

/// While it lives, no program can be found to start.
class NoPrograms {
 public:
  // The old value is copied into a string first, because setenv may invalidate what getenv
  // returned. The environment belongs to the whole process, so a job's command thread is affected
  // as well.
  NoPrograms() : path_(std::getenv("PATH")) { setenv("PATH", "/nonexistent", 1); }
  // A copy would put PATH back when it ended, while the first object still lived.
  NoPrograms(const NoPrograms&) = delete;
  NoPrograms& operator=(const NoPrograms&) = delete;
  ~NoPrograms() { setenv("PATH", path_.c_str(), 1); }

 private:
  std::string path_;
};

TEST(TypeDescription, NamesTheLibraryItsClassesAndTheirMembersInOrder) {
  const platform::Registry registry = Registered();
  const platform::TypeLibrary& library = *registry.libraries.at("Geoplanix");
  EXPECT_EQ(library.help, "Geoplanix for AutoCAD2007");
  EXPECT_EQ(library.major_version, 1);
  EXPECT_EQ(library.minor_version, 0);
  EXPECT_EQ(library.locale, 0x409);
  ASSERT_EQ(library.classes.size(), 2);

  const ClassType& commands = ClassNamed(registry, "GeoplanixLib");
  EXPECT_EQ(commands.flags,
            platform::kApplicationObject | platform::kCreatable | platform::kPredeclared);
  const ClassType& triangle = ClassNamed(registry, "DianTriangle");
  EXPECT_EQ(triangle.flags, platform::kCreatable);
  // Both classes follow one pattern: the default interface is the class name with an underscore
  // before it, and the registered id is the one in the type description.
  for (const ClassType* type : {&commands, &triangle}) {
    EXPECT_EQ(type->default_interface.name, "_" + std::string(type->name));
    EXPECT_EQ(type->default_interface.flags, platform::kDual | platform::kHidden |
                                                 platform::kNonExtensible | platform::kAutomation);
    EXPECT_EQ(registry.class_ids.at("Geoplanix." + std::string(type->name)), type->id);
  }

  // Clients that bind directly rely on each slot.
  const auto& methods = commands.default_interface.members;
  // An assertion that ends the test, because the loop below indexes 49 entries.
  ASSERT_EQ(methods.size(), 49);
  // The spelling is part of what clients look up, so names such as AddTrianle have to stay exactly
  // as they are here. Inserting, removing or moving a method shifts the slots after it.
  constexpr std::array<std::string_view, 49> kPublished = {"ExtendTriangleByFile",
                                                           "ExtendTriangleOnScreen",
                                                           "Add3dMesh",
                                                           "AddTrianle",
                                                           "ChangeDiagonal",
                                                           "CheckElevation",
                                                           "CloseLayer",
                                                           "CloseObjectLayer",
                                                           "CoalitionTriangleNet",
                                                           "DelActiveLayer",
                                                           "DelPointInTrangleNet",
                                                           "DivisionTriangleNet",
                                                           "ExtruedTriToSolid",
                                                           "FileCompare",
                                                           "GC_BiaoMianJi",
                                                           "GC_DelPoint",
                                                           "GC_DengGaoXian",
                                                           "GC_DengGaoXianJianCha",
                                                           "GC_DTM_TiJi",
                                                           "GC_PianCa",
                                                           "GC_Read3Dpoly",
                                                           "GC_Save3Dpoly",
                                                           "GC_SavePoly",
                                                           "GC_SecltPoint",
                                                           "GC_SuZiHuaDengGaoXian",
                                                           "GCSanWei",
                                                           "GCSaveGaoDian",
                                                           "GCTuMianGaoCeng",
                                                           "GCYiWaiDian",
                                                           "GCZanGaoCeng",
                                                           "GCDianWei",
                                                           "InsPointExtend",
                                                           "LoadToolBar",
                                                           "GoZorvel",
                                                           "OpenLayer",
                                                           "QueryPoint",
                                                           "SetLayer",
                                                           "SetTextStyle",
                                                           "TriNetBoundary",
                                                           "TriNetTo3dFace",
                                                           "YuSuTriangle",
                                                           "DuanMianByDengGaoXian",
                                                           "DuanMianByFile",
                                                           "DuanMianByPoint",
                                                           "PiLiangSectionByContour",
                                                           "PiLiangSectionByPoint",
                                                           "ZhenSuan",
                                                           "Fansuan",
                                                           "LianXu"};
  for (std::size_t slot = 0; slot < kPublished.size(); ++slot) {
    EXPECT_EQ(methods[slot].name, kPublished[slot]) << slot;
  }
  for (const auto& method : methods) EXPECT_EQ(method.kind, MemberKind::kMethod);

  // Each property takes two slots, the getter before the setter: yi has 0 and 1, er 2 and 3, san 4
  // and 5.
  std::vector<std::pair<std::string_view, MemberKind>> properties;
  for (const auto& member : triangle.default_interface.members) {
    properties.emplace_back(member.name, member.kind);
  }
  using enum MemberKind;
  EXPECT_THAT(properties,
              testing::ElementsAre(std::pair("yi", kPropertyGet), std::pair("yi", kPropertyPut),
                                   std::pair("er", kPropertyGet), std::pair("er", kPropertyPut),
                                   std::pair("san", kPropertyGet), std::pair("san", kPropertyPut)));

  // Five fixed identifiers, each its own.
  std::set<std::string_view> ids = {library.id};
  // The set drops duplicates, so an id used twice would leave fewer than five: one for the
  // library, and one for the class and one for the interface of each of the two classes.
  for (const ClassType* type : {&commands, &triangle}) {
    ids.insert({type->id, type->default_interface.id});
  }
  EXPECT_EQ(ids.size(), 5);
  // Braces and upper-case digits are required of the published form, although a lookup also
  // accepts lower case.
  const std::regex guid(R"(\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\})");
  for (const std::string_view id : ids)
    EXPECT_TRUE(std::regex_match(id.begin(), id.end(), guid)) << id;
}

TEST(EntryPoints, InstallAndRemoveTheLibraryAndHandOutOnlyItsFactories) {
  platform::Registry registry = Registered();
  // An entry of some other library, to show that its id gets no factory here and that
  // unregistering leaves it in place.
  registry.class_ids["Other.Class"] = "{00000000-0000-0000-0000-000000000001}";
  const std::string commands = registry.class_ids.at("Geoplanix.GeoplanixLib");
  EXPECT_NE(Library().get_class_object(commands), nullptr);
  // The same factory object must come back whichever letter case the id is written in.
  EXPECT_EQ(Library().get_class_object(LowerCase(commands)), Library().get_class_object(commands));
  EXPECT_EQ(Library().get_class_object("{00000000-0000-0000-0000-000000000001}"), nullptr);

  Library().unregister_server(registry);
  EXPECT_TRUE(registry.libraries.empty());
  EXPECT_THAT(registry.class_ids, testing::ElementsAre(testing::Key("Other.Class")));
}

TEST(EntryPoints, TheLibraryCanUnloadOnceNoObjectOfItLives) {
  Machine machine;
  // Holds only if earlier tests in this process have let go of their components, since the
  // library's state is shared by them.
  EXPECT_TRUE(Library().can_unload_now());
  {
    // The inner scope ends the life of the instance, after which the library must be free to
    // unload again.
    const auto triangle = FactoryFor("DianTriangle").CreateInstance(machine.System());
    ASSERT_FALSE(triangle.status.Failed());
    EXPECT_FALSE(Library().can_unload_now());
  }
  EXPECT_TRUE(Library().can_unload_now());
}

TEST(DianTriangle, KeepsThreeNumbersAndRefusesOtherSlots) {
  Machine machine;
  const std::shared_ptr<Component> triangle =
      FactoryFor("DianTriangle").CreateInstance(machine.System()).value;
  // Members are invoked by slot number; SlotOf finds the slot from the name and the kind, since
  // getter and setter share a name.
  const platform::InterfaceType& type = triangle->Interface();
  const auto put = [&](const char* name, std::int32_t value) {
    EXPECT_FALSE(
        triangle->Invoke(*type.SlotOf(name, MemberKind::kPropertyPut), value).status.Failed());
  };
  const auto get = [&](const char* name) {
    return triangle->Invoke(*type.SlotOf(name, MemberKind::kPropertyGet)).value;
  };
  put("yi", 7);
  // The lowest 32-bit integer, written as a subtraction because 2147483648 does not fit an int.
  // Together with the highest one below it shows that the whole range is kept. The changing letter
  // case shows that names are matched without regard to it.
  put("ER", -2147483647 - 1);
  put("san", 2147483647);
  EXPECT_EQ(get("yi"), 7);
  EXPECT_EQ(get("er"), -2147483647 - 1);
  EXPECT_EQ(get("San"), 2147483647);

  // The slots run from 0 to 5, so 6 is the first one past the end. The call must answer with a
  // status, not throw; the text looked for means "does not support".
  const platform::Status wrong = triangle->Invoke(6).status;
  EXPECT_EQ(wrong.number, 438);
  EXPECT_THAT(wrong.description, HasSubstr("不支持"));

  // The predeclared instance is only the command class's.
  EXPECT_EQ(FactoryFor("DianTriangle").PredeclaredInstance(machine.System()).status.number, 438);
}

TEST(GeoplanixLib, FailsToAttachWhenTheApplicationIsNotRunning) {
  Machine machine;
  // Both ways to an instance have the same signature, so pointers to the member functions let one
  // loop check them.
  for (const auto& attempt :
       {&platform::ClassFactory::CreateInstance, &platform::ClassFactory::PredeclaredInstance}) {
    const auto created = (FactoryFor("GeoplanixLib").*attempt)(machine.System());
    EXPECT_EQ(created.status.number, 429);
    EXPECT_THAT(created.status.description, HasSubstr("AutoCAD.Application.17"));
    EXPECT_EQ(created.value, nullptr);
  }
  // A failed attempt must not leave a half-made object counted as alive, or the library could not
  // be unloaded.
  EXPECT_TRUE(Library().can_unload_now());
}

TEST(GeoplanixLib, PassesOnTheNumberAndDescriptionOfAFailure) {
  test::Job job;
  // The instance is made on the test's own thread, with the job's system standing for a machine on
  // which the application runs.
  const std::shared_ptr<Component> commands =
      FactoryFor("GeoplanixLib").CreateInstance(job.Session().System()).value;
  ASSERT_NE(commands, nullptr);
  const platform::InterfaceType& type = commands->Interface();

  // A failure inside a procedure: the desktop's opener cannot be started.
  const NoPrograms no_programs;
  const platform::Status status = commands->Invoke(*type.SlotOf("gozorvel")).status;
  EXPECT_EQ(status.number, 75);
  EXPECT_THAT(status.description, HasSubstr("xdg-open"));
}

TEST(GeoplanixLib, EachThreadHasItsOwnApplicationHandle) {
  // The job's thread attaches to its session; this thread has attached to nothing.
  test::Job job;
  // Runs on the job's worker thread and leaves the library attached there.
  EXPECT_THAT(job.Run("SetTextStyle\n"), HasSubstr("当前活动样式为:仿宋体"));
  Machine machine;
  // If the handle were shared between threads, this call would find the worker's and succeed. The
  // failure is not remembered either: the next request on this thread, with the job's system, gets
  // an instance.
  EXPECT_EQ(FactoryFor("GeoplanixLib").PredeclaredInstance(machine.System()).status.number, 429);

  // Each thread's predeclared instance is its own, and lasts while a client holds it.
  std::shared_ptr<Component> here =
      FactoryFor("GeoplanixLib").PredeclaredInstance(job.Session().System()).value;
  std::shared_ptr<Component> there;
  // Joined at once, so `there` is complete before it is read. The instance outlives its thread
  // because `there` holds it, and as both are alive, their addresses cannot coincide through
  // reuse.
  std::thread([&] {
    there = FactoryFor("GeoplanixLib").PredeclaredInstance(job.Session().System()).value;
  }).join();
  ASSERT_NE(here, nullptr);
  EXPECT_NE(here, there);
  // While `here` is held, asking again on the same thread gives the same object.
  EXPECT_EQ(FactoryFor("GeoplanixLib").PredeclaredInstance(job.Session().System()).value, here);
}

/// The job's own system, counting how often the running application is looked up.
class CountingSystem : public platform::System {
 public:
  // Keeps a reference, so the real system has to outlive this one. All calls are passed on
  // unchanged.
  explicit CountingSystem(platform::System& real) : real_(real) {}
  platform::Dialogs& Desktop() override { return real_.Desktop(); }
  FilePath Locate(std::string_view path) const override { return real_.Locate(path); }
  void NoteWritten(const FilePath& path) override { real_.NoteWritten(path); }
  CodePage DataCodePage() const override { return real_.DataCodePage(); }
  void StartProgram(std::string_view program, std::string_view argument) override {
    real_.StartProgram(program, argument);
  }
  // Counts before passing the call on, so a lookup that fails is counted too.
  std::any GetActiveObject(std::string_view class_name) override {
    ++lookups;
    return real_.GetActiveObject(class_name);
  }
  int lookups = 0;

 private:
  platform::System& real_;
};

TEST(GeoplanixLib, TheZoomHandleIsMadeOnceAndAFurtherInstanceKeepsIt) {
  test::Job job;
  // Job::Call attaches through the session's own system, not this one, so its lookup does not
  // enter the count.
  CountingSystem system(job.Session().System());
  // The network reader zooms even when its dialog is cancelled.
  const test::Outcome outcome = job.Call("\n\n\n\n", [&] {
    // Makes a new instance, runs the command on it twice and releases it on return. What the
    // second round does not look up again must therefore have outlived the first instance.
    const auto zoom_twice = [&] {
      const std::shared_ptr<Component> commands =
          FactoryFor("GeoplanixLib").CreateInstance(system).value;
      // Leaves only this lambda when it fails; the checks on the lookups still run.
      ASSERT_NE(commands, nullptr);
      const std::size_t slot = *commands->Interface().SlotOf("GC_Read3Dpoly");
      EXPECT_FALSE(commands->Invoke(slot).status.Failed());
      EXPECT_FALSE(commands->Invoke(slot).status.Failed());
    };
    zoom_twice();
    EXPECT_EQ(system.lookups, 2);  // The attach, and the zoom handle.
    zoom_twice();
    EXPECT_EQ(system.lookups, 3);  // Only the attach.
  });
  EXPECT_EQ(outcome.status, 0) << outcome;
}

TEST(GeoplanixLib, CommandsAreCalledByNameInAnyLetterCase) {
  test::Job job;
  EXPECT_THAT(job.Run("settextstyle\nSETTEXTSTYLE\n"), HasSubstr("当前活动样式为:仿宋体"));
  // An unknown name ends the script with status 2, while a command that is found but fails ends it
  // with status 1. Both messages start with the script's name and the line.
  const test::Outcome unknown = job.Try("SetTextStyles\n");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_THAT(unknown.errors, HasSubstr("script:1: 未知命令“SetTextStyles”"));
  const NoPrograms no_programs;
  const test::Outcome failed = job.Try("\ngozorVEL\nSetTextStyle\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.errors, HasSubstr("script:2: 无法启动 xdg-open"));
  EXPECT_THAT(failed.output, testing::Not(HasSubstr("仿宋体")));
}

}  // namespace
}  // namespace geoplanix
