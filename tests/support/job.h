#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "workbench/console/console.h"

namespace geoplanix::test {

/// How a script ended.
struct Outcome {
  int status = 0;
  std::string output;
  std::string errors;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

/// A console on an empty drawing, in a temporary folder that is the current one for as long as the
/// job lives. Its data folder is "data" there. Its commands run in the real library on a thread of
/// their own, so that no job sees what another has left in the library's state.
class Job {
 public:
  explicit Job(CodePage code_page = CodePage::kUtf8);
  ~Job();

  /// Runs a script, however it ends. The drawing and the commands' state stay for the next.
  Outcome Try(const std::string& script);

  /// Runs a script and gives what it printed. Throws unless it runs to its end.
  std::string Run(const std::string& script);

  /// Does `work` as a command would, on the commands' thread, with the lines of `answers` for its
  /// questions. The code of the test program's own copy of the host reaches this drawing then, as
  /// the library's does, so that code which no command publishes can be tried.
  Outcome Call(const std::string& answers, const std::function<void()>& work);

  workbench::Session& Session() { return console_->CurrentSession(); }
  workbench::Drawing& Drawing() { return Session().ActiveDocument(); }

  /// The entities of model space that are of this kind, oldest first; on any layer, or on one.
  std::vector<const workbench::Entity*> Entities(acad::EntityKind kind,
                                                 const std::string& layer = "");

  /// The closed three-vertex 3D polylines, likewise.
  TinCollection Triangles(const std::string& layer = "");

  /// Draws triangles on the current layer.
  void Draw(const TinCollection& network);

  std::filesystem::path Path(const std::string& name) const { return folder_ / name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

  /// Writes a survey point file, the points numbered from 1, that reads back bit for bit.
  void WritePoints(const std::string& name, const PointList& points) const;

 private:
  class Worker;

  Outcome Working(const std::string& script,
                  const std::function<int(const workbench::Script&)>& run);

  std::filesystem::path previous_folder_;
  std::filesystem::path folder_;
  std::ostringstream output_;
  std::ostringstream errors_;
  std::unique_ptr<workbench::Console> console_;
  std::unique_ptr<Worker> worker_;
};

/// "X,Y" as a script has it, to the last bit.
std::string Typed(const PointCoords& p);

/// The command that draws a lightweight polyline, with its line end.
std::string Pline(const PointList& vertices, bool closed = false);

}  // namespace geoplanix::test
