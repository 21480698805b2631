#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <csignal>
#include <iostream>

#include "workbench/options.h"
#include "workbench/window/main_window.h"

namespace {

using namespace geoplanix::workbench;

constexpr Program kProgram{"geoplanix-gui", "DRAWING.dxf",
                           "Shows a drawing and runs terrain and earthwork commands on it."};

}  // namespace

int main(int argc, char** argv) {
  // A limit on the size of files then fails the command, as a full disk does.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const auto parsed = ParseOptions(kProgram, argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Options& options = std::get<Options>(parsed);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Geoplanix");
    QFont font = QApplication::font();
    font.setFamilies({"WenQuanYi Micro Hei", font.family()});
    QApplication::setFont(font);
    MainWindow window(options.settings);
    window.show();
    if (options.operand) window.Run("open " + *options.operand);
    return QApplication::exec();
  } catch (const std::exception& error) {
    std::cerr << kProgram.name << ": " << error.what() << "\n";
    return kExitWrongUsage;
  }
}
