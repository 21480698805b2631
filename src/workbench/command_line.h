#pragma once

#include "acad/utility.h"
#include "workbench/drawing/drawing.h"
#include "workbench/frontend.h"

namespace geoplanix::workbench {

/// Puts the commands' questions to the user, and asks again until an answer will do.
class CommandLine final : public acad::Utility, public Screen {
 public:
  /// `drawing` is whichever is open at the time.
  CommandLine(Frontend& frontend, const std::unique_ptr<Drawing>& drawing)
      : frontend_(frontend), drawing_(drawing) {}

  void Prompt(std::string_view text) override;
  std::string GetKeyword(std::string_view prompt, std::string_view keywords,
                         unsigned rules) override;
  double GetReal(std::string_view prompt, unsigned rules) override;
  std::string GetString(std::string_view prompt) override;
  PointCoords GetPoint(std::string_view prompt, unsigned rules) override;
  std::optional<ObjectId> GetEntity(std::string_view prompt) override;

  bool Pick(const acad::Filter& filter, IdList& picked) override;
  void Redraw() override { frontend_.Redraw(); }

 private:
  /// The answer without the blanks around it. Throws `acad::Cancelled` for Escape.
  Answer Ask(Question::Kind kind, std::string_view prompt, unsigned rules);

  Frontend& frontend_;
  const std::unique_ptr<Drawing>& drawing_;
};

/// `text` with each CR LF, and each CR alone, as LF.
std::string WithPlainLineEnds(std::string_view text);

}  // namespace geoplanix::workbench
