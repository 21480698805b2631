#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "workbench/session.h"

namespace geoplanix::workbench {

/// Lines to work from.
struct Script {
  std::istream& lines;
  std::string name;  ///< For the messages.
  /// A user is typing them: nothing is echoed, and no failure ends the work.
  bool at_terminal = false;
};

/// Answers prompts, dialogs and forms from lines of text.
class Console final : public Frontend {
 public:
  Console(Settings settings, std::ostream& out, std::ostream& errors);

  /// Works through the script, and gives the exit status. The session lasts beyond it.
  int Run(const Script& script);

  Session& CurrentSession() { return session_; }

  void Print(std::string_view text) override;
  void PrintLine(std::string_view text) override;
  Answer Ask(const Question& question) override;
  void Refuse(const Refusal& refusal) override;
  void Redraw() override {}
  std::shared_ptr<platform::Form> ModelessForm() override;

  platform::Button ShowMessage(const platform::Message& message) override;
  std::optional<std::string> ChooseFile(const platform::FileRequest& request) override;
  void RunModal(platform::Form& form) override;
  void ShowModeless(std::shared_ptr<platform::Form> form) override;

  // A console has no printer, palette or fonts to choose from.
  std::optional<platform::PrintJob> ChoosePrintJob(const platform::PrintJob&) override {
    return std::nullopt;
  }
  std::optional<platform::Rgb> ChooseColor() override { return std::nullopt; }
  std::optional<platform::Font> ChooseFont(const platform::Font&) override { return std::nullopt; }
  std::optional<platform::PageSetup> ChoosePageSetup() override { return std::nullopt; }

 private:
  /// Ends the script. It is no std::exception, so that it passes through the commands.
  struct Stop {
    int status;
    std::string reason;
  };

  void Execute(const std::string& line);
  /// None at the end of the script.
  std::optional<std::string> ReadLine(std::string_view prompt);
  std::string ReadAnswer(std::string_view prompt);
  void StartLine();
  void Report(std::string_view reason);

  std::ostream& out_;
  std::ostream& errors_;
  const Script* script_ = nullptr;
  std::size_t line_number_ = 0;
  bool at_line_start_ = true;
  Session session_;
  std::shared_ptr<platform::Form> modeless_form_;
};

}  // namespace geoplanix::workbench
