#pragma once

#include <string>

#include "platform/form.h"

namespace geoplanix::workbench {

/// The form's controls as they stand, one on a line, indented within their frames.
std::string FormListing(platform::Form& form);

}  // namespace geoplanix::workbench
