/*
 * Reads the small language that typed lines and mouse answers share. Phrase splits off the first
 * word, and the functions that take several forms of line choose by it: PickTerm adds entities to
 * a selection, and WorkForm acts on a form. Coordinates go through ParsePoint. Parsing comes
 * before any change, so a Refusal leaves the selection as it was.
 */
#include "workbench/typed_lines.h"

#include "text/numbers.h"
#include "text/strings.h"

namespace geoplanix::workbench {
namespace {

std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

std::vector<ObjectId> SelectLayer(const Drawing& drawing, std::string_view name,
                                  const acad::Filter& filter) {
  if (name.empty()) throw Refusal{"layer 之后需要图层名"};
  const Layer* layer = drawing.LayerTable().Find(name);
  std::vector<ObjectId> found = SelectOnView(drawing, filter);
  std::erase_if(found, [&](ObjectId id) { return drawing.At(id).layer != layer; });
  return found;
}

Box ParseWindow(std::string_view corners) {
  const PointList points = ParsePoints(Words(corners));
  if (points.size() != 2) throw Refusal{"窗口需要两个角点：X,Y X,Y"};
  return Box::Around(points);
}

PointList ParseFence(std::string_view text) {
  PointList points = ParsePoints(Words(text));
  if (points.size() < 2) throw Refusal{"栏选至少需要两个点：X,Y X,Y ..."};
  return points;
}

platform::Control& UsableControl(platform::Form& form, std::string_view name) {
  platform::Control* control = form.Find(Trim(name));
  if (control == nullptr) throw Refusal{"窗体 " + form.Name() + " 没有控件" + Quoted(name)};
  if (!control->IsUsable()) throw Refusal{"控件 " + control->Name() + " 现在不可用"};
  return *control;
}

}  // namespace

Phrase::Phrase(std::string_view line) {
  line = Trim(line);
  verb = LowerCase(line.substr(0, line.find_first_of(" \t")));
  // Finds the rest by the length of the lowered verb, so LowerCase must not change the number of
  // bytes. The rest is a view into the caller's text, which must outlive it.
  rest = Trim(line.substr(verb.size()));
}

bool IsEscape(std::string_view line) { return EqualIgnoringCase(Trim(line), kEscape); }

PointCoords ParsePoint(std::string_view text) {
  std::vector<double> numbers;
  const std::vector<std::string_view> pieces = Split(text, ',');
  for (const std::string_view piece : pieces) {
    if (const auto number = ParseNumber(piece)) numbers.push_back(*number);
  }
  // Pieces that are no number were skipped, so the counts must match: 1,a,3 would otherwise pass
  // as the point 1,3.
  if (numbers.size() != pieces.size() || numbers.size() < 2 || numbers.size() > 3) {
    throw Refusal{"需要点 X,Y 或 X,Y,Z，而不是" + Quoted(text)};
  }
  numbers.resize(3);
  return {numbers[0], numbers[1], numbers[2]};
}

PointList ParsePoints(std::span<const std::string_view> words) {
  PointList points;
  for (const std::string_view word : words) points.push_back(ParsePoint(word));
  return points;
}

std::optional<ObjectId> PickOne(const Drawing& drawing, const Answer& answer,
                                const acad::Filter& filter, const IdList& picked) {
  std::vector<ObjectId> hits =
      EqualIgnoringCase(Trim(answer.line), "last")
          ? SelectOnView(drawing, filter)
          : SelectAt(drawing, ParsePoint(answer.line), answer.pick_distance, filter);
  while (!hits.empty() && picked.Contains(hits.back())) hits.pop_back();
  // The newest hit stands last. With hits 5, 8 and 9, of which 9 is picked, the result is 8, so
  // repeated clicks on one spot reach further down.
  return hits.empty() ? std::nullopt : std::optional(hits.back());
}

void PickTerm(const Drawing& drawing, const Answer& term, const acad::Filter& filter,
              IdList& picked) {
  const auto [verb, rest] = Phrase(term.line);
  if (verb == "all" && rest.empty()) {
    picked.Add(SelectOnView(drawing, filter));
  } else if (verb == "layer") {
    picked.Add(SelectLayer(drawing, rest, filter));
  } else if (verb == "window") {
    picked.Add(SelectWindow(drawing, ParseWindow(rest), filter));
  } else if (verb == "crossing") {
    picked.Add(SelectCrossing(drawing, ParseWindow(rest), filter));
  } else if (verb == "fence") {
    picked.Add(SelectByPolygon(drawing, acad::PolygonMode::kFence, ParseFence(rest), filter));
  } else if (verb != "last" && verb.find(',') == std::string::npos) {
    // An empty line ends up here too, so the caller must take it as the end of the selection
    // first. So does "all" with a word after it.
    throw Refusal{"需要 X,Y、all、last、layer、window、crossing、fence 或结束选择的空行，而不是" +
                  Quoted(term.line)};
  } else if (const auto entity = PickOne(drawing, term, filter, picked)) {
    picked.Add({&*entity, 1});
  }
}

bool IsFormLine(std::string_view line) {
  const auto [verb, rest] = Phrase(line);
  // The equals sign counts only in the first word or at the start of what follows, so Name=5 and
  // Name = 5 match, while open a=b.dxf still reaches the commands.
  return verb == "click" || (verb == "close" && rest.empty()) ||
         verb.find('=') != std::string::npos || rest.starts_with('=');
}

void WorkForm(platform::Form& form, std::string_view line) {
  const auto [verb, rest] = Phrase(line);
  if (IsEscape(line) || (verb == "close" && rest.empty())) return form.Unload();
  if (verb == "click") return form.Click(UsableControl(form, rest));
  if (!IsFormLine(line))
    throw Refusal{"需要 名称=内容、click 名称 或 close，而不是" + Quoted(line)};
  // The check above leaves only lines with an equals sign, so find succeeds. The first one splits,
  // and the text is kept as typed: Name= a=b enters a=b with its leading blank.
  const std::size_t equals = line.find('=');
  platform::Control& box = UsableControl(form, line.substr(0, equals));
  if (!box.IsBox()) throw Refusal{"控件 " + box.Name() + " 不能输入文字"};
  form.Type(box, std::string(line.substr(equals + 1)));
  form.Leave();
}

}  // namespace geoplanix::workbench
