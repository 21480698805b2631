#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include "workbench/options.h"
#include "workbench/window/main_window.h"

namespace {

using namespace geoplanix::workbench;

constexpr Program kProgram{"geoplanix-gui", "DRAWING.dxf",
                           "Shows a drawing and runs terrain and earthwork commands on it."};

}  // namespace

int main(int argc, char** argv) {
  return RunProgram(kProgram, argc, argv, [&](const Options& options) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Geoplanix");
    QFont font = QApplication::font();
    font.setFamilies({"WenQuanYi Micro Hei", font.family()});
    QApplication::setFont(font);
    MainWindow window(options.settings);
    window.show();
    if (options.operand) window.Run("open " + *options.operand);
    return QApplication::exec();
  });
}
