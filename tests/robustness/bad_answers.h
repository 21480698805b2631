// Replaying a command's working script with each answer given up in turn.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/job.h"

namespace geoplanix::test {

/// One answer to one question. A selection is its terms, each on a line of its own.
struct Reply {
  std::string line;
  bool selection = false;
};

/// A selection of these terms.
Reply Picked(std::initializer_list<std::string> terms);

/// What a command leaves, by its rules, when an answer is given up, beyond what a working run does.
struct Allowance {
  /// Files that it writes whole with other contents, as when no boundary is picked.
  std::set<std::string> files;
  /// Selection sets that it keeps, as when nothing is picked.
  std::set<std::string> selection_sets;
};

/// A command, the drawing and files it works on, and the answers a surveyor would give.
struct Usage {
  std::string name;  ///< Of the case; the command's, unless one command has several cases.
  std::string command;
  std::function<void(Job&)> fixture;
  std::vector<Reply> replies;
  Allowance allowed = {};
};

/// Names the case in the test's messages.
inline void PrintTo(const Usage& usage, std::ostream* out) { *out << usage.name; }

/// A reply that gives the question up.
enum class GivingUp {
  kEscape,
  kEnter,  ///< For a selection, ends it empty.
  kMiss,   ///< For a selection, a pick that takes nothing, and the end.
};

/// The script of `usage` with its reply `at` given up, the others as they are.
std::string Script(const Usage& usage, std::size_t at, GivingUp how);

/// The script of `usage` as the surveyor gives it.
std::string WorkingScript(const Usage& usage);

/// What a command may leave behind, as seen from outside it.
struct Traces {
  std::map<acad::ObjectId, bool> visible;  ///< Every entity of model space.
  std::map<std::string, double> variables;
  std::multiset<std::string> selection_sets;
  std::map<std::string, std::string> files;  ///< By path in the job's folder.
};

Traces TracesOf(Job& job);

/// What `after` shows that neither the drawing before the command nor a working run of it
/// (`worked`) would: an entity left hidden, a variable not put back, a selection set not
/// deleted, a file that is neither as it was nor as the working run wrote it; but for what is
/// `allowed`, where an allowed file must still be whole: empty, or ending in a line end. One line
/// each.
std::vector<std::string> Leftovers(const Traces& before, const Traces& worked, const Traces& after,
                                   const Allowance& allowed = {});

/// Whether a command failed with a message of the C++ library's rather than one of its own, all of
/// which are Chinese: a value that was never set, an index out of range and the like.
bool FailedUnawares(const Outcome& outcome);

/// Runs the script, and ends the whole test program when it has not ended within the limit, as a
/// hang cannot be taken back.
Outcome TryWithinLimit(Job& job, const std::string& script);

}  // namespace geoplanix::test
