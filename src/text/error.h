#pragma once

#include <stdexcept>
#include <string>

namespace geoplanix {

/// What kind of failure an `Error` is. Callers of the library see these numbers.
enum class ErrorNumber {
  kInvalidCall = 5,  ///< A value, or a state of the drawing, that the work cannot go on with.
  kOverflow = 6,
  kOutOfMemory = 7,
  kOutOfRange = 9,
  kBadContent = 13,  ///< A file does not hold what it should.
  kCancelled = 18,
  kFileAccess = 75,
  kNoApplication = 429,
  kNoSuchMember = 438,
};

/// A failure, with a description for the user.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& description) : Error(ErrorNumber::kInvalidCall, description) {}
  Error(ErrorNumber number, const std::string& description)
      : std::runtime_error(description), number_(number) {}

  ErrorNumber Number() const { return number_; }

 private:
  ErrorNumber number_;
};

}  // namespace geoplanix
