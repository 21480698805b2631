/*
 * Typed answers become keywords, numbers, texts, points and entities. Most questions go through
 * Ask, which deals with Escape, blanks and empty lines; the caller then parses the line and throws
 * a Refusal for one that will not do, which UntilAccepted turns into another try. Pick runs its
 * own loop, since a selection is built from several answers.
 */
#include "workbench/command_line.h"

#include "text/numbers.h"
#include "text/strings.h"
#include "workbench/typed_lines.h"

namespace geoplanix::workbench {

using Kind = Question::Kind;

std::string WithPlainLineEnds(std::string_view text) {
  std::string plain;
  char previous = 0;
  for (const char c : text) {
    // A CR is written as LF at once, and an LF right after it is dropped, so previous must hold
    // the character read, not the one written: "a\r\r\nb" becomes a, two LFs and b.
    if (c != '\n' || previous != '\r') plain += c == '\r' ? '\n' : c;
    previous = c;
  }
  return plain;
}

void CommandLine::Prompt(std::string_view text) { frontend_.Print(WithPlainLineEnds(text)); }

std::string CommandLine::GetKeyword(std::string_view prompt, std::string_view keywords,
                                    unsigned rules) {
  const std::vector<std::string_view> choices = Words(keywords);
  return UntilAccepted(frontend_, [&] {
    std::string answer = Ask(Kind::kKeyword, prompt, rules).line;
    if (answer.empty() || std::ranges::count(choices, answer) > 0) return answer;
    // The caller's own spelling is returned, so callers can compare with ==. The exact match above
    // goes first, which keeps choices apart that differ in case alone.
    for (const std::string_view choice : choices) {
      if (EqualIgnoringCase(choice, answer)) return std::string(choice);
    }
    if ((rules & acad::kAnyText) != 0) return answer;
    throw Refusal{"无效的选项关键字“" + answer + "”，可选：" + std::string(keywords)};
  });
}

double CommandLine::GetReal(std::string_view prompt, unsigned rules) {
  return UntilAccepted(frontend_, [&] {
    const std::string answer = Ask(Kind::kNumber, prompt, rules).line;
    // Reached only without kNoEmpty, as Ask refuses the empty line otherwise.
    if (answer.empty()) throw acad::Cancelled();
    const std::optional<double> number = ParseNumber(answer);
    if (!number) throw Refusal{"需要数值，而不是“" + answer + "”"};
    if (*number == 0 && (rules & acad::kNoZero) != 0) throw Refusal{"值不能为零"};
    if (*number < 0 && (rules & acad::kNoNegative) != 0) throw Refusal{"值不能为负"};
    return *number;
  });
}

std::string CommandLine::GetString(std::string_view prompt) {
  const std::string answer = Ask(Kind::kText, prompt, 0).line;
  // Ends at the first blank: "a b" gives "a". Without a blank, find gives npos and the whole
  // answer is kept.
  return answer.substr(0, answer.find(' '));
}

PointCoords CommandLine::GetPoint(std::string_view prompt, unsigned rules) {
  return UntilAccepted(frontend_, [&] {
    const Answer answer = Ask(Kind::kPoint, prompt, rules);
    if (answer.line.empty()) throw acad::Cancelled();
    const PointCoords point = ParsePoint(answer.line);
    // Read anew for each answer, because a command may set its own snap modes, as AddTrianle does.
    // Where nothing is snapped to, the point stands as entered.
    const auto modes = static_cast<int>(drawing_->GetVariable("osmode"));
    return Snap(*drawing_, point, answer.pick_distance, modes).value_or(point);
  });
}

std::optional<ObjectId> CommandLine::GetEntity(std::string_view prompt) {
  return UntilAccepted(frontend_, [&] {
    const Answer answer = Ask(Kind::kEntity, prompt, 0);
    return answer.line.empty() ? std::nullopt : PickOne(*drawing_, answer, {}, {});
  });
}

bool CommandLine::Pick(const acad::Filter& filter, IdList& picked) {
  while (true) {
    // Bypasses Ask, which would throw for Escape; here Escape returns false and Enter returns
    // true, and picked keeps what earlier terms added in either case.
    const Answer term = frontend_.Ask({Kind::kSelection, "选择对象: ", picked.Items()});
    if (IsEscape(term.line)) return false;
    if (Trim(term.line).empty()) return true;
    try {
      const std::size_t before = picked.Items().size();
      PickTerm(*drawing_, term, filter, picked);
      frontend_.PrintLine("找到 " + std::to_string(picked.Items().size() - before) + " 个，总计 " +
                          std::to_string(picked.Items().size()) + " 个");
    } catch (const Refusal& refusal) {
      frontend_.Refuse(refusal);
    }
  }
}

Answer CommandLine::Ask(Kind kind, std::string_view prompt, unsigned rules) {
  Answer answer = frontend_.Ask({kind, WithPlainLineEnds(prompt)});
  if (IsEscape(answer.line)) throw acad::Cancelled();
  answer.line = std::string(Trim(answer.line));
  if (answer.line.empty() && (rules & acad::kNoEmpty) != 0) throw Refusal{"这里不能直接回车"};
  return answer;
}

}  // namespace geoplanix::workbench
