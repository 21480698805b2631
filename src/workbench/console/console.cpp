/*
 * A session is worked from lines of text, either typed at a terminal or read from a script.
 * Commands and the answers to their questions, messages, dialogs and forms all come from the same
 * stream through ReadLine, in the order they are asked for. At a terminal a refusal or failure is
 * reported and work goes on; in a script it throws Stop, which Working catches and turns into the
 * exit status.
 */
#include "workbench/console/console.h"

#include <istream>
#include <ostream>

#include "text/numbers.h"
#include "text/strings.h"
#include "workbench/console/form_listing.h"
#include "workbench/dialog_answers.h"
#include "workbench/typed_lines.h"

namespace geoplanix::workbench {

using platform::Button;
using platform::Buttons;

Console::Console(Settings settings, std::ostream& out, std::ostream& errors)
    : out_(out), errors_(errors), session_(*this, std::move(settings)) {}

int Console::Run(const Script& script) {
  return Working(script, [this] {
    while (!session_.QuitRequested()) {
      StartLine();
      const std::optional<std::string> line = ReadLine("> ");
      // Running out of lines between commands is a normal end with status 0, unlike running out
      // inside a question, which ReadAnswer handles.
      if (!line) break;
      Execute(*line);
    }
  });
}

int Console::Perform(const Script& answers, const std::function<void()>& work) {
  return Working(answers, [&] { Execute(work); });
}

int Console::Working(const Script& script, const std::function<void()>& work) {
  script_ = &script;
  line_number_ = 0;
  int status = 0;
  try {
    work();
  } catch (const Stop& stop) {
    // Report reads script_, so it must run before script_ is reset below.
    Report(stop.reason);
    status = stop.status;
  }
  StartLine();
  out_.flush();
  script_ = nullptr;
  return status;
}

void Console::Execute(const std::string& line) {
  Execute([&] { session_.Execute(line); });
}

void Console::Execute(const std::function<void()>& work) {
  // A Stop thrown within work has to pass these handlers to reach Working, so it must not derive
  // from any type caught here.
  try {
    work();
  } catch (const Refusal& refusal) {
    Refuse(refusal);
  } catch (const Error& error) {
    // Escape ends a command, and the work goes on.
    if (error.Number() == ErrorNumber::kCancelled) return PrintLine(error.what());
    Fail(error.what());
  } catch (const std::exception& error) {
    Fail(error.what());
  }
}

void Console::Fail(std::string_view reason) {
  if (!script_->at_terminal) throw Stop{kExitCommandFailed, std::string(reason)};
  Report(reason);
}

void Console::Print(std::string_view text) {
  // Without this, an empty text would clear at_line_start_ and StartLine would add a stray line
  // end.
  if (text.empty()) return;
  out_ << text;
  at_line_start_ = text.ends_with('\n');
}

void Console::PrintLine(std::string_view text) {
  StartLine();
  Print(text);
  Print("\n");
}

Answer Console::Ask(const Question& question) { return {ReadAnswer(question.prompt)}; }

void Console::Refuse(const Refusal& refusal) {
  // The next line of a script was written for the next question; taking it as a second try would
  // shift all answers after it.
  if (!script_->at_terminal) throw Stop{kExitWrongUsage, refusal.reason};
  Report(refusal.reason);
}

std::shared_ptr<platform::Form> Console::ModelessForm() {
  return modeless_form_ && modeless_form_->IsOpen() ? modeless_form_ : nullptr;
}

Button Console::ShowMessage(const platform::Message& message) {
  PrintLine("[" + message.title + "] " + WithPlainLineEnds(message.text));
  // A message with OK alone asks nothing, so a script needs no line for it.
  if (message.buttons == Buttons::kOk) return Button::kOk;
  const bool offers_retry = message.buttons == Buttons::kRetryCancel;
  const std::string go_on = offers_retry ? "retry" : "ok";
  return UntilAccepted(*this, [&] {
    const std::string answer = LowerCase(Trim(ReadAnswer("(" + go_on + "/cancel): ")));
    if (answer == go_on) return offers_retry ? Button::kRetry : Button::kOk;
    if (answer == "cancel" || IsEscape(answer)) return Button::kCancel;
    throw Refusal{"需要 " + go_on + " 或 cancel，而不是“" + answer + "”"};
  });
}

std::optional<std::string> Console::ChooseFile(const platform::FileRequest& request) {
  StartLine();
  const std::string path(Trim(ReadAnswer(request.title + " ")));
  if (path.empty() || IsEscape(path)) return std::nullopt;
  return FullPath(path);
}

template <class Parse>
auto Console::AskDialog(std::string_view prompt, const Parse& parse)
    -> std::optional<decltype(parse(std::string_view()))> {
  // The return type is spelled out because the two returns differ in type: nullopt for a blank
  // line or Escape, and whatever parse yields.
  return UntilAccepted(*this, [&]() -> std::optional<decltype(parse(std::string_view()))> {
    StartLine();
    const std::string line(Trim(ReadAnswer(prompt)));
    if (line.empty() || IsEscape(line)) return std::nullopt;
    return parse(line);
  });
}

std::optional<platform::PrintJob> Console::ChoosePrintJob(const platform::PrintJob& offered) {
  return AskDialog("打印 份数,起始页,终止页: ",
                   [&](std::string_view line) { return ParsePrintJob(line, offered); });
}

std::optional<platform::Rgb> Console::ChooseColor() {
  return AskDialog("颜色 R,G,B: ", ParseColor);
}

std::optional<platform::Font> Console::ChooseFont(const platform::Font& offered) {
  // The size is shown in whole units: 105 tenths appear as 10.5.
  return AskDialog("字体 <" + offered.name + "," + PlainText(offered.size_in_tenths / 10.0) + ">: ",
                   [&](std::string_view line) { return ParseFont(line, offered); });
}

std::optional<platform::PageSetup> Console::ChoosePageSetup() {
  return AskDialog("页面设置 宽,高,左,上,右,下（0.01 毫米）: ", ParsePageSetup);
}

void Console::RunModal(platform::Form& form) {
  PrintLine(FormListing(form));
  while (form.IsOpen()) {
    // One line is settled per round, then the form is tested again, since the line may have closed
    // it. If the input ends first, ReadAnswer throws and the loop ends with the form still open.
    UntilAccepted(*this, [&] {
      StartLine();
      const std::string line = ReadAnswer(form.Name() + "> ");
      if (!Trim(line).empty()) WorkForm(form, line);
    });
  }
}

void Console::ShowModeless(std::shared_ptr<platform::Form> form) {
  // Listed before the move, which leaves form empty.
  PrintLine(FormListing(*form));
  modeless_form_ = std::move(form);
}

std::optional<std::string> Console::ReadLine(std::string_view prompt) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (script_ == nullptr) return std::nullopt;
  std::string line;
  do {
    if (script_->at_terminal) Print(prompt);
    out_.flush();
    if (!std::getline(script_->lines, line)) return std::nullopt;
    // Comment lines are counted too, so that reported numbers match the script. The mark is
    // removed before the test for '#', or a comment on the first line would be run as a command.
    if (++line_number_ == 1 && line.starts_with(kByteOrderMark)) {
      line.erase(0, kByteOrderMark.size());
    }
    if (line.ends_with('\r')) line.pop_back();
    // At a terminal, the user's Enter has already moved the cursor to a new line.
    at_line_start_ = at_line_start_ || script_->at_terminal;
  } while (line.starts_with('#'));
  // Echoing the prompt with its line makes a script's output read like a typed session.
  if (!script_->at_terminal) Print(std::string(prompt) + line + "\n");
  return line;
}

std::string Console::ReadAnswer(std::string_view prompt) {
  if (std::optional<std::string> line = ReadLine(prompt)) return *line;
  const bool at_terminal = script_ != nullptr && script_->at_terminal;
  // ReadLine echoes a script's prompt only together with a line, so the unanswered question is
  // printed here.
  if (!at_terminal) Print(prompt);
  throw Stop{at_terminal ? 0 : kExitWrongUsage, "输入已结束，但命令还在等待回答"};
}

void Console::StartLine() {
  if (!at_line_start_) Print("\n");
}

void Console::Report(std::string_view reason) {
  StartLine();
  // Flushed first so that the reason follows the output it belongs to when both streams share a
  // screen. In a script, it is prefixed with the name and the last line read, as in "a.txt:12: ".
  out_.flush();
  if (!script_->at_terminal) errors_ << script_->name << ':' << line_number_ << ": ";
  errors_ << WithPlainLineEnds(reason) << std::endl;
}

}  // namespace geoplanix::workbench
