// How a command goes on, or ends, when one of its steps fails or the user presses Escape.
#pragma once

#include <optional>

#include "acad/utility.h"

namespace geoplanix {

/// Runs `ask`, a question on the command line. None when the user gives it up with Escape, so that
/// the command can end there rather than go on with no value:
///
///   const auto height = UnlessCancelled([] { return CommandLine().GetReal("高度:", kPositive); });
///   if (!height) return;
///
/// A command that has nothing to tidy up may as well let `acad::Cancelled` pass: it ends the
/// command, and the console says "*取消*" and goes on.
template <class Ask>
auto UnlessCancelled(const Ask& ask) -> std::optional<decltype(ask())> {
  try {
    return ask();
  } catch (const acad::Cancelled&) {
    return std::nullopt;
  }
}

/// Runs one step of a command that passes over a step that fails and goes on with the next. Escape
/// is no failure of a step: it still ends the command.
template <class Step>
void SkipOnFailure(const Step& step) {
  try {
    step();
  } catch (const acad::Cancelled&) {
    throw;
  } catch (const Error&) {
    // The next step runs all the same.
  }
}

}  // namespace geoplanix
