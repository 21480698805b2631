/*
 * Builds command scripts in which one answer is given up, runs them under a time limit and reports
 * what they leave behind. A snapshot of the job is taken before the run, after it, and after a run
 * with every answer in place. Leftovers compares the three: a change counts as a leftover unless
 * the working run makes it too or an allowance covers it.
 */
#include "robustness/bad_answers.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

#include "text/files.h"

namespace geoplanix::test {
namespace {

constexpr std::chrono::seconds kLimit{60};

// A selection goes on until an empty line, so such a reply needs a second line end.
std::string Typed(const Reply& reply) { return reply.line + (reply.selection ? "\n\n" : "\n"); }

std::string GivenUp(GivingUp how) {
  switch (how) {
    case GivingUp::kEscape: return "esc\n";
    case GivingUp::kEnter: return "\n";
    // A point far from the drawing's contents is picked, and the empty line then ends the
    // selection.
    case GivingUp::kMiss: return "99999,99999\n\n";
  }
  return {};
}

/// An entity hidden or erased, unless a working run leaves it so.
void NoteEntities(const Traces& before, const Traces& worked, const Traces& after,
                  std::vector<std::string>& found) {
  // Only entities from before the run are looked at, matched by id, so newly drawn ones are not
  // reported.
  for (const auto& [id, visible] : before.visible) {
    const std::string entity = "entity " + std::to_string(static_cast<std::uint32_t>(id));
    const auto now = after.visible.find(id);
    const auto kept = worked.visible.find(id);
    // A working run that leaves the entity hidden excuses finding it hidden. One that erases it
    // does not: an entity merely hidden is then neither kept nor removed, and is reported.
    const bool left_hidden_by_rule = kept != worked.visible.end() && !kept->second;
    if (now == after.visible.end()) {
      if (kept != worked.visible.end()) found.push_back(entity + " is erased");
    } else if (visible && !now->second && !left_hidden_by_rule) {
      found.push_back(entity + " is left hidden");
    }
  }
}

/// A variable changed that a working run puts back or never touches.
void NoteVariables(const Traces& before, const Traces& worked, const Traces& after,
                   std::vector<std::string>& found) {
  for (const auto& [name, value] : after.variables) {
    // The three snapshots must hold the same names, as at() throws for a missing one. If a working
    // run changes PDMODE for good, any value is accepted here; if it puts the old value back, so
    // must the run that was given up.
    const bool left_set = worked.variables.at(name) != before.variables.at(name);
    if (!left_set && value != before.variables.at(name)) {
      found.push_back(name + " is " + std::to_string(value) + ", not put back");
    }
  }
}

void NoteSelectionSets(const Traces& before, const Traces& worked, const Traces& after,
                       const Allowance& allowed, std::vector<std::string>& found) {
  for (const std::string& name : after.selection_sets) {
    // Counts are compared, not mere presence, so a set that was there before does not hide a
    // second one of the same name.
    if (!allowed.selection_sets.contains(name) &&
        after.selection_sets.count(name) >
            std::max(before.selection_sets.count(name), worked.selection_sets.count(name))) {
      found.push_back("selection set " + name + " is left");
    }
  }
}

void NoteFiles(const Traces& before, const Traces& worked, const Traces& after,
               const Allowance& allowed, std::vector<std::string>& found) {
  for (const auto& [path, bytes] : after.files) {
    const auto was = before.files.find(path);
    const auto written = worked.files.find(path);
    // For an allowed file, an empty one or one ending in a line end passes whatever its content; a
    // last line cut short does not.
    const bool whole = bytes.empty() || bytes.ends_with('\n');
    if ((was == before.files.end() || was->second != bytes) &&
        (written == worked.files.end() || written->second != bytes) &&
        !(whole && allowed.files.contains(path))) {
      found.push_back("file " + path + " is neither as it was nor as a working run writes it: " +
                      std::to_string(bytes.size()) + " bytes");
    }
  }
  for (const auto& [path, bytes] : before.files) {
    // A file that a working run removes as well may be missing.
    if (!after.files.contains(path) && worked.files.contains(path)) {
      found.push_back("file " + path + " is gone");
    }
  }
}

}  // namespace

Reply Picked(std::initializer_list<std::string> terms) {
  std::string lines;
  for (const std::string& term : terms) lines += (lines.empty() ? "" : "\n") + term;
  return {lines, true};
}

std::string Script(const Usage& usage, std::size_t at, GivingUp how) {
  std::string script = usage.command + "\n";
  for (std::size_t i = 0; i < usage.replies.size(); ++i) {
    // Replies after the one given up are still typed, so the command may meet answers meant for
    // later questions.
    script += i == at ? GivenUp(how) : Typed(usage.replies[i]);
  }
  return script;
}

std::string WorkingScript(const Usage& usage) {
  // The index is one past the last reply and matches none, so the way of giving up has no effect.
  return Script(usage, usage.replies.size(), GivingUp::kEscape);
}

Traces TracesOf(Job& job) {
  Traces traces;
  workbench::Drawing& drawing = job.Drawing();
  drawing.ModelSpace().ForEach([&](acad::ObjectId id, const workbench::Entity&) {
    traces.visible[id] = drawing.IsVisible(id);
  });
  for (const char* name : {"PDMODE", "PDSIZE", "OSMODE"}) {
    traces.variables[name] = drawing.GetVariable(name);
  }
  for (const auto& set : drawing.SelectionSets()) traces.selection_sets.insert(set->Name());
  const std::filesystem::path folder = job.Path("");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Folders are passed over, as only file contents are compared.
    if (!entry.is_regular_file()) continue;
    // Paths are kept relative to the job's folder, so snapshots of jobs in different folders can
    // be compared.
    traces.files[entry.path().lexically_relative(folder).string()] =
        ReadFile(entry.path().string());
  }
  return traces;
}

std::vector<std::string> Leftovers(const Traces& before, const Traces& worked, const Traces& after,
                                   const Allowance& allowed) {
  std::vector<std::string> found;
  NoteEntities(before, worked, after, found);
  NoteVariables(before, worked, after, found);
  NoteSelectionSets(before, worked, after, allowed, found);
  NoteFiles(before, worked, after, allowed, found);
  return found;
}

bool FailedUnawares(const Outcome& outcome) {
  if (outcome.status != workbench::kExitCommandFailed) return false;
  // "script:LINE: reason"
  const std::string_view errors = outcome.errors;
  const std::size_t reason = errors.find(": ");
  // A reason in plain ASCII counts as unforeseen, since the commands word their own errors in
  // Chinese. So "script:4: bad allocation" gives true and "script:4: 坡度无法计算" false; an empty
  // reason also gives true. The unsigned type matters: bytes from 0x80 up would be negative in a
  // signed char and pass the test.
  return std::ranges::all_of(errors.substr(reason == errors.npos ? 0 : reason + 2),
                             [](unsigned char c) { return c < 0x80; });
}

Outcome TryWithinLimit(Job& job, const std::string& script) {
  // The lambda refers to the caller's job and script, which is sound because this function does
  // not return while the thread is running.
  std::future<Outcome> outcome = std::async(std::launch::async, [&] { return job.Try(script); });
  if (outcome.wait_for(kLimit) == std::future_status::timeout) {
    std::cerr << "No end within " << kLimit.count() << " s of the script:\n"
              << script << std::flush;
    // Returning or throwing would wait for ever, since the destructor of a future from std::async
    // blocks until its thread ends. So the whole test process is ended at once, after the script
    // has been printed.
    std::_Exit(EXIT_FAILURE);
  }
  // An exception thrown in the thread comes out here, in the calling test.
  return outcome.get();
}

}  // namespace geoplanix::test
