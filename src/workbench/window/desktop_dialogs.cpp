// The desktop's own dialogs, as the commands ask for them.
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "workbench/command_line.h"
#include "workbench/local_system.h"
#include "workbench/window/main_window.h"

namespace geoplanix::workbench {
namespace {

using platform::Button;
using platform::Buttons;

QString Q(const std::string& text) { return QString::fromStdString(text); }

/// "Description\0pattern\0..." as the file dialog's filters. A description that names its
/// patterns in brackets keeps them; any other gets the pattern added.
QStringList NameFilters(std::string_view filter) {
  QStringList filters;
  while (!filter.empty()) {
    const std::string_view description = filter.substr(0, filter.find('\0'));
    filter.remove_prefix(std::min(filter.size(), description.size() + 1));
    const std::string_view pattern = filter.substr(0, filter.find('\0'));
    filter.remove_prefix(std::min(filter.size(), pattern.size() + 1));
    const std::string name(description);
    filters << (name.ends_with(')') ? Q(name) : Q(name + " (" + std::string(pattern) + ")"));
  }
  return filters;
}

QMessageBox::Icon IconOf(platform::Icon icon) {
  switch (icon) {
    case platform::Icon::kExclamation: return QMessageBox::Warning;
    case platform::Icon::kInformation: return QMessageBox::Information;
    case platform::Icon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::kRetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::kOk: break;
  }
  return QMessageBox::Ok;
}

constexpr double kHundredthsPerMillimetre = 100;

}  // namespace

Button MainWindow::ShowMessage(const platform::Message& message) {
  const std::string text = WithPlainLineEnds(message.text);
  const std::string title = message.title.empty() ? "Geoplanix" : message.title;
  PrintLine("[" + title + "] " + text);
  if (closing_) return message.buttons == Buttons::kOk ? Button::kOk : Button::kCancel;
  QMessageBox box(IconOf(message.icon), Q(title), Q(text), ButtonsOf(message.buttons), this);
  switch (box.exec()) {
    case QMessageBox::Ok: return Button::kOk;
    case QMessageBox::Retry: return Button::kRetry;
    default: return message.buttons == Buttons::kOk ? Button::kOk : Button::kCancel;
  }
}

std::optional<std::string> MainWindow::ChooseFile(const platform::FileRequest& request) {
  if (closing_) return std::nullopt;
  QFileDialog dialog(this, Q(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(request.for_saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.filter.empty()) dialog.setNameFilters(NameFilters(request.filter));
  if (!request.folder.empty()) {
    dialog.setDirectory(Q(session_->System().Locate(request.folder).real.string()));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::string path = dialog.selectedFiles().front().toStdString();
  PrintLine(request.title + " " + path);
  return path;
}

std::optional<platform::PrintJob> MainWindow::ChoosePrintJob(const platform::PrintJob& offered) {
  QPrinter printer;
  printer.setCopyCount(std::max<int>(1, offered.copies));
  QPrintDialog dialog(&printer, this);
  if (offered.min_page <= offered.max_page && offered.max_page > 0) {
    dialog.setMinMax(offered.min_page, offered.max_page);
  }
  if (offered.from_page > 0 && offered.from_page <= offered.to_page) {
    printer.setFromTo(offered.from_page, offered.to_page);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const auto narrow = [](int value) {
    return static_cast<std::int16_t>(std::clamp(value, 0, 32767));
  };
  return platform::PrintJob{narrow(printer.copyCount()), narrow(printer.fromPage()),
                            narrow(printer.toPage()),    narrow(dialog.minPage()),
                            narrow(dialog.maxPage()),    offered.flags};
}

std::optional<platform::Rgb> MainWindow::ChooseColor() {
  const QColor color = QColorDialog::getColor(Qt::white, this, "颜色");
  if (!color.isValid()) return std::nullopt;
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

std::optional<platform::Font> MainWindow::ChooseFont(const platform::Font& offered) {
  bool chosen = false;
  QFont start(Q(offered.name));
  if (offered.size_in_tenths > 0) start.setPointSizeF(offered.size_in_tenths / 10.0);
  start.setItalic(offered.italic);
  start.setUnderline(offered.underline);
  start.setStrikeOut(offered.strike_out);
  const QFont font = QFontDialog::getFont(&chosen, start, this, "字体");
  if (!chosen) return std::nullopt;
  platform::Font result = offered;
  result.name = font.family().toStdString();
  result.size_in_tenths = static_cast<std::int32_t>(std::lround(font.pointSizeF() * 10));
  result.weight = font.weight();
  result.italic = font.italic();
  result.underline = font.underline();
  result.strike_out = font.strikeOut();
  return result;
}

std::optional<platform::PageSetup> MainWindow::ChoosePageSetup() {
  QPrinter printer;
  QPageSetupDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QPageLayout layout = printer.pageLayout();
  const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  const auto hundredths = [](double millimetres) {
    return static_cast<std::int32_t>(std::lround(millimetres * kHundredthsPerMillimetre));
  };
  return platform::PageSetup{hundredths(paper.width()),   hundredths(paper.height()),
                             hundredths(margins.left()),  hundredths(margins.top()),
                             hundredths(margins.right()), hundredths(margins.bottom())};
}

}  // namespace geoplanix::workbench
