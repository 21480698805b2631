#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "acad/entities.h"
#include "text/error.h"

namespace geoplanix::acad {

/// The user gave no answer: Escape, or Enter where only a number or a point will do.
class Cancelled : public Error {
 public:
  Cancelled() : Error(ErrorNumber::kCancelled, "*取消*") {}
};

/// What a question refuses and asks again for. The flags combine.
enum InputRule : unsigned {
  kNoEmpty = 1,
  kNoZero = 2,
  kNoNegative = 4,
  kPositive = kNoEmpty | kNoZero | kNoNegative,
  kAnyText = 128,  ///< A keyword question takes other text too.
};

/// The command line. Every question throws `Cancelled` when the user gives it up.
class Utility {
 public:
  /// Prints `text` as it is. A line ends in CR LF.
  virtual void Prompt(std::string_view text) = 0;

  /// One of the blank-separated `keywords`, as it is spelled there, or the empty text for Enter.
  virtual std::string GetKeyword(std::string_view prompt, std::string_view keywords,
                                 unsigned rules = 0) = 0;

  virtual double GetReal(std::string_view prompt, unsigned rules = 0) = 0;

  /// A blank ends the answer.
  virtual std::string GetString(std::string_view prompt) = 0;

  /// Object snap acts as the variable "osmode" says.
  virtual PointCoords GetPoint(std::string_view prompt, unsigned rules = 0) = 0;

  /// None for Enter, and for a pick that hits nothing.
  virtual std::optional<ObjectId> GetEntity(std::string_view prompt) = 0;

 protected:
  ~Utility() = default;
};

}  // namespace geoplanix::acad
