#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "workbench/drawing/selection.h"

namespace geoplanix::workbench {

/// The line that stands for the Escape key.
inline constexpr std::string_view kEscape = "esc";

struct Question {
  enum class Kind { kKeyword, kNumber, kText, kPoint, kEntity, kSelection };

  Kind kind;
  std::string_view prompt;
  std::span<const ObjectId> picked;  ///< What a selection holds so far.
};

/// A typed line, or what the mouse did, put in the same words.
struct Answer {
  std::string line;
  double pick_distance = kPickDistance;
};

/// Thrown for a line that makes no sense where it stands. It is not a command's failure, and so
/// no `Error`.
struct Refusal {
  std::string reason;
};

/// The user's side of a session: the console, or the window.
class Frontend : public platform::Dialogs {
 public:
  /// Text for the command line. Lines end in LF.
  virtual void Print(std::string_view text) = 0;

  /// Prints `text` on a line of its own.
  virtual void PrintLine(std::string_view text) = 0;

  /// Shows the prompt and waits.
  virtual Answer Ask(const Question& question) = 0;

  /// The last line was refused. If this returns, the question is asked again.
  virtual void Refuse(const Refusal& refusal) = 0;

  /// See `Screen::Redraw`.
  virtual void Redraw() = 0;

  /// The modeless form that is open, if any.
  virtual std::shared_ptr<platform::Form> ModelessForm() = 0;

 protected:
  ~Frontend() = default;
};

/// Runs `attempt` again and again until it throws no `Refusal`, and gives its result.
template <class Attempt>
auto UntilAccepted(Frontend& frontend, const Attempt& attempt) {
  while (true) {
    try {
      return attempt();
    } catch (const Refusal& refusal) {
      frontend.Refuse(refusal);
    }
  }
}

}  // namespace geoplanix::workbench
