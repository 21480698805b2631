/*
 * Carries the commands' questions and messages to the command line and the desktop, and refuses
 * work that is too large before it starts. The refusals are thrown as overflow errors whose text
 * tells the user what to change.
 */
#include "host/prompts.h"

#include "host/application.h"
#include "host/failures.h"
#include "text/numbers.h"

namespace geoplanix {

using platform::Button;
using platform::Buttons;
using platform::Icon;

void Prompt(std::string_view text) { CommandLine().Prompt(text); }

void PromptLine(std::string_view text) { Prompt("\r\n" + std::string(text) + "\r\n"); }

void CommandPreamble() {
  PromptLine("命令：");
  PromptLine("命令：");
}

std::string AskKeyword(std::string_view prompt, std::string_view keywords, std::string_view usual) {
  // An empty answer stands for Enter. A cancel is not caught here, unlike in `AskPositive`.
  const std::string answer = CommandLine().GetKeyword(prompt, keywords);
  return answer.empty() ? std::string(usual) : answer;
}

std::optional<double> AskPositive(std::string_view prompt) {
  return UnlessCancelled([&] { return CommandLine().GetReal(prompt, acad::kPositive); });
}

void Tell(std::string text, std::string title) {
  Desktop().ShowMessage({std::move(text), std::move(title)});
}

void Warn(std::string text, std::string title) {
  Desktop().ShowMessage({std::move(text), std::move(title), Icon::kExclamation});
}

bool Confirm(std::string text, std::string title, Icon icon) {
  // Any result other than `kOk` counts as a refusal.
  return Desktop().ShowMessage({std::move(text), std::move(title), icon, Buttons::kOkCancel}) ==
         Button::kOk;
}

bool OfferRetry(std::string text) {
  return Desktop().ShowMessage({std::move(text), kApplicationTitle, Icon::kExclamation,
                                Buttons::kRetryCancel}) == Button::kRetry;
}

void ExitConfirmation(platform::Form& form) {
  if (Confirm("您真的需要退出吗？\r\n退出单击 确定\r\n返回单击 取消", "类型错误")) form.Unload();
}

void RequireFeasibleCount(double count, std::string_view what) {
  // Written as `<=` so that NaN, for which the comparison is false, goes on to the throw; testing
  // `count > kMostItems` would let it pass. Taking a double allows a huge or infinite quotient to
  // be tested before it is converted to an integer.
  if (count <= kMostItems) return;
  throw Error(ErrorNumber::kOverflow, std::string(what) + "的数量将超过 " + PlainText(kMostItems) +
                                          "，请加大间距或缩小范围。");
}

void RequireDrawable(double vertices, std::string_view what, std::string_view advice) {
  // NaN throws here too. Exactly 50,000,000 passes.
  if (vertices <= kMostDrawnVertices) return;
  throw Error(ErrorNumber::kOverflow, std::string(what) + "的顶点将超过 " +
                                          PlainText(kMostDrawnVertices) + " 个，图形容纳不下，" +
                                          std::string(advice));
}

}  // namespace geoplanix
