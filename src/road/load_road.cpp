/*
 * Gets a road for a command, either typed into the form or read from a saved file, and keeps it
 * per thread. Both ways end in a file path, so a typed road is read back from the file that the
 * form wrote and passes the same checks.
 */
#include "road/load_road.h"

#include <memory>

#include "host/application.h"
#include "host/data_files.h"
#include "host/prompts.h"
#include "road/road_form.h"

namespace geoplanix {
namespace {

// The pointer that LoadRoadData returns points in here, so the next successful load on the same
// thread replaces the road behind it.
std::optional<Road>& LoadedRoad() {
  thread_local std::optional<Road> road;
  return road;
}

/// The road file to read, or the empty text when the user gave none.
std::string ChooseRoadFile() {
  std::string answer;
  try {
    answer = CommandLine().GetKeyword(
        "\r\n命令：全部重新输入还是读存盘数据 (1)输入数据；(0)读存盘数据<0>:", "1 0");
  } catch (const acad::Cancelled&) {
    return {};
  }
  // Any answer but "1" opens the dialog, an empty one included.
  if (answer != "1") return ShowOpenFileDialog("请输入存取数据的文件名：");
  const auto form = std::make_shared<HighWayInterface>();
  form->Show(Desktop());
  return form->DataFile;
}

}  // namespace

const Road* LoadRoadData() {
  const std::string path = ChooseRoadFile();
  if (!path.empty()) {
    ItemReader file = OpenDataFile(path);
    Road road = MakeRoad(ReadRoadData(file));
    for (const std::string& line : AlignmentWarnings(road.alignment)) PromptLine(line);
    LoadedRoad() = std::move(road);
  }
  if (!LoadedRoad()) {
    PromptLine("命令：没有可用的公路数据，命令结束。");
    return nullptr;
  }
  return &*LoadedRoad();
}

}  // namespace geoplanix
