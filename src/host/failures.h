// How a command goes on, or ends, when one of its steps fails or the user presses Escape.
#pragma once

#include <optional>

#include "acad/utility.h"

namespace geoplanix {

/// Runs `ask`, a question on the command line. None when the user gives it up with Escape, so that
/// the command can end there rather than go on with no value:
///
///   const auto height =
///       UnlessCancelled([] { return CommandLine().GetReal("高度:", acad::kPositive); });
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

/// Whether a command that passes over failing steps must still end at this one: Escape, and a
/// file that cannot be read or written or holds what it should not, which would otherwise be lost
/// in silence.
inline bool EndsTheCommand(const Error& error) {
  const ErrorNumber number = error.Number();
  return number == ErrorNumber::kCancelled || number == ErrorNumber::kFileAccess ||
         number == ErrorNumber::kBadContent;
}

/// Runs one step of a command that passes over a step that fails and goes on with the next, but
/// for the failures that `EndsTheCommand`.
template <class Step>
void SkipOnFailure(const Step& step) {
  try {
    step();
  } catch (const Error& error) {
    if (EndsTheCommand(error)) throw;
  }
}

}  // namespace geoplanix
