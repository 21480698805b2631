/*
 * Finds a member's slot by kind and name; a property's get and put can share a name because the
 * kind must match too.
 */
#include "platform/component.h"

#include "text/strings.h"

namespace geoplanix::platform {

std::optional<std::size_t> InterfaceType::SlotOf(std::string_view member_name,
                                                 MemberKind kind) const {
  for (std::size_t slot = 0; slot < members.size(); ++slot) {
    if (members[slot].kind == kind && EqualIgnoringCase(members[slot].name, member_name)) {
      return slot;
    }
  }
  return std::nullopt;
}

}  // namespace geoplanix::platform
