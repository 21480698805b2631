#pragma once

#include <functional>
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

  /// Does `work` as if it were a command, with `answers` for what it asks, and gives the exit
  /// status that a script would have. For code that the library does not publish.
  int Perform(const Script& answers, const std::function<void()>& work);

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

  std::optional<platform::PrintJob> ChoosePrintJob(const platform::PrintJob& offered) override;
  std::optional<platform::Rgb> ChooseColor() override;
  std::optional<platform::Font> ChooseFont(const platform::Font& offered) override;
  std::optional<platform::PageSetup> ChoosePageSetup() override;

 private:
  /// Ends the script. It is no std::exception, so that it passes through the commands.
  struct Stop {
    int status;
    std::string reason;
  };

  /// Reads from `script` while `work` runs, and gives the exit status.
  int Working(const Script& script, const std::function<void()>& work);
  void Execute(const std::string& line);
  /// Reports a failure of `work`, and ends a script with it.
  void Execute(const std::function<void()>& work);
  /// A command failed: that ends a script, but not the work at a terminal.
  void Fail(std::string_view reason);
  /// None at the end of the script.
  std::optional<std::string> ReadLine(std::string_view prompt);
  std::string ReadAnswer(std::string_view prompt);
  /// Asks until `parse` takes the line. None for an empty line or Escape, which cancel.
  template <class Parse>
  auto AskDialog(std::string_view prompt, const Parse& parse)
      -> std::optional<decltype(parse(std::string_view()))>;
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
