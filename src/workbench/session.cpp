/*
 * Carries out lines from the command prompt on the one open drawing. Execute splits a line into
 * verb and operands and offers it first to an open modeless form, then to the workbench's own
 * commands, and last to the library. The own commands work on file_ and its drawing and report
 * through the frontend. Opening a file replaces file_ as a whole, so the new drawing must be tied
 * to the command line again.
 */
#include "workbench/session.h"

#include "text/strings.h"
#include "workbench/typed_lines.h"

namespace geoplanix::workbench {

// Names must be in lower case, because Execute compares them with a lowered verb. An empty operand
// text means that the command takes none.
const std::array<Session::OwnCommand, 7> Session::kOwnCommands = {{
    {"open", "FILE", "打开 DXF 图形", &Session::Open},
    {"save", "FILE", "把图形存为 DXF", &Session::Save},
    {"layer", "NAME", "设置当前图层，没有则新建", &Session::MakeLayerCurrent},
    {"pline", "X,Y X,Y ... [close]", "绘制多段线", &Session::DrawPolyline},
    {"vpoint", "X,Y,Z", "设置观察方向，0,0,1 是平面图", &Session::SetViewpoint},
    {"help", "", "列出全部命令", &Session::Help},
    {"quit", "", "退出", &Session::Quit},
}};

// Members are built in the order of their declaration, so file_ must stay ahead of command_line_,
// and system_ ahead of library_.
Session::Session(Frontend& frontend, Settings settings)
    : frontend_(frontend),
      command_line_(frontend, file_.drawing),
      system_(frontend, std::move(settings), this),
      library_(system_) {
  file_.drawing->ShowOn(&command_line_);
}

void Session::Execute(std::string_view line) {
  const auto [verb, rest] = Phrase(line);
  if (verb.empty() || IsEscape(line)) return;
  if (const auto form = frontend_.ModelessForm(); form && IsFormLine(line)) {
    return WorkForm(*form, line);
  }
  for (const OwnCommand& command : kOwnCommands) {
    if (verb != command.name) continue;
    // Refuses open without a file as well as quit with a word after it, so the handlers get
    // operands exactly where the table lists them.
    if (rest.empty() != command.operands.empty()) {
      throw Refusal{"用法：" + verb + " " + std::string(command.operands)};
    }
    return (this->*command.run)(rest);
  }
  if (!rest.empty() || !library_.Run(verb)) {
    throw Refusal{"未知命令“" + std::string(Trim(line)) + "”，输入 help 列出全部命令"};
  }
}

std::vector<std::string_view> Session::CommandNames() const {
  std::vector<std::string_view> names = library_.Names();
  for (const OwnCommand& command : kOwnCommands) names.push_back(command.name);
  return names;
}

acad::Toolbar& Session::AddToolbar(std::string_view name) {
  if (std::ranges::count(toolbars_, name, &Toolbar::name) > 0) {
    throw Error("工具栏 " + std::string(name) + " 已存在");
  }
  // A deque leaves its elements in place when it grows at the end, so references given out earlier
  // stay valid.
  toolbars_.emplace_back().name = name;
  return toolbars_.back();
}

void Session::ZoomWindow(const PointCoords& corner, const PointCoords& opposite) {
  ActiveDocument().Zoom(Box::Around(corner, opposite));
}

void Session::Open(std::string_view path) {
  // If reading throws, the assignment does not happen and the old drawing stays open.
  file_ = dxf::Open(system_.Locate(path));
  file_.drawing->ShowOn(&command_line_);
  std::size_t shapeless = 0;
  file_.drawing->ModelSpace().ForEach(
      [&](ObjectId, const Entity& entity) { shapeless += entity.kind == EntityKind::kOther; });
  if (shapeless > 0) {
    frontend_.PrintLine("有 " + std::to_string(shapeless) + " 个对象会原样保留，但不能显示。");
  }
  for (const std::string& loss : file_.losses) frontend_.PrintLine("无法保留：" + loss);
}

void Session::Save(std::string_view path) {
  const FilePath target = system_.Locate(path);
  dxf::Save(file_, target);
  system_.NoteWritten(target);
}

void Session::MakeLayerCurrent(std::string_view name) {
  ActiveDocument().SetActiveLayer(ActiveDocument().AddLayer(name));
}

void Session::DrawPolyline(std::string_view points) {
  std::vector<std::string_view> words = Words(points);
  // Execute lets no empty operands through, so there is a last word. Of 0,0 10,0 close two points
  // remain; 0,0 close leaves one and is refused.
  const bool closed = EqualIgnoringCase(words.back(), "close");
  if (closed) words.pop_back();
  if (words.size() < 2) throw Refusal{"多段线至少需要两个点：pline X,Y X,Y ... [close]"};
  ActiveDocument().ModelSpace().AddLightWeightPolyline(ParsePoints(words), closed);
}

void Session::SetViewpoint(std::string_view direction) {
  const PointCoords towards_eye = ParsePoint(direction);
  // ParsePoint also takes two numbers and sets the third to 0, so the pieces are counted here to
  // refuse 1,1.
  if (Split(direction, ',').size() != 3 || towards_eye == PointCoords()) {
    throw Refusal{"观察方向需要三个数 X,Y,Z，且不能都是 0"};
  }
  ActiveDocument().SetViewDirection(towards_eye);
}

void Session::Help(std::string_view /*operands*/) {
  constexpr std::size_t kColumns = 3;
  constexpr std::size_t kColumnWidth = 28;
  const auto in_column = [](std::string text) {
    // Cuts as well as pads: an entry of 28 characters or more would run into its purpose.
    text.resize(kColumnWidth, ' ');
    return text;
  };
  std::string text = "工程应用命令：";
  const std::vector<std::string_view> names = library_.Names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool ends_row = i % kColumns == kColumns - 1 || i + 1 == names.size();
    text += (i % kColumns == 0 ? "\n  " : "") +
            (ends_row ? std::string(names[i]) : in_column(std::string(names[i])));
  }
  text += "\n工作台命令：";
  for (const OwnCommand& command : kOwnCommands) {
    text += "\n  " + in_column(std::string(command.name) + " " + std::string(command.operands));
    text += command.purpose;
  }
  frontend_.PrintLine(text);
}

}  // namespace geoplanix::workbench
