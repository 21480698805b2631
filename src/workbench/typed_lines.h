// What typed lines mean. Each function throws a `Refusal` for a line that it cannot read.
#pragma once

#include <span>
#include <string_view>

#include "platform/form.h"
#include "workbench/drawing/id_list.h"
#include "workbench/frontend.h"

namespace geoplanix::workbench {

/// The first word of a line in lower case, and what follows it.
struct Phrase {
  explicit Phrase(std::string_view line);

  std::string verb;
  std::string_view rest;
};

bool IsEscape(std::string_view line);

/// "X,Y" or "X,Y,Z".
PointCoords ParsePoint(std::string_view text);
PointList ParsePoints(std::span<const std::string_view> words);

/// The newest entity that "last" or "X,Y" hits and that is not yet `picked`.
std::optional<ObjectId> PickOne(const Drawing& drawing, const Answer& answer,
                                const acad::Filter& filter, const IdList& picked);

/// Adds what one term of a selection takes.
void PickTerm(const Drawing& drawing, const Answer& term, const acad::Filter& filter,
              IdList& picked);

/// True for a line of the shape that `WorkForm` takes.
bool IsFormLine(std::string_view line);

/// Does "Name=text", "click Name" or "close". Escape closes, too.
void WorkForm(platform::Form& form, std::string_view line);

}  // namespace geoplanix::workbench
