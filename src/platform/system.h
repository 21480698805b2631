#pragma once

#include <any>
#include <string_view>

#include "platform/dialogs.h"
#include "text/encoding.h"
#include "text/files.h"

namespace geoplanix::platform {

/// The operating system, as the commands see it.
class System {
 public:
  virtual Dialogs& Desktop() = 0;

  /// Where a path really leads. "C:\Geoplanix\", in any letter case, stands for the data folder.
  virtual FilePath Locate(std::string_view path) const = 0;

  /// To be told when a file has been written, so that the user can learn where it really is.
  virtual void NoteWritten(const FilePath& path) = 0;

  virtual CodePage DataCodePage() const = 0;

  /// Starts a program with one argument, and does not wait for it. Throws when it cannot.
  virtual void StartProgram(std::string_view program, std::string_view argument) = 0;

  /// The running object of a class; empty when there is none.
  virtual std::any GetActiveObject(std::string_view class_name) = 0;

 protected:
  ~System() = default;
};

}  // namespace geoplanix::platform
