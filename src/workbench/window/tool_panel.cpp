/*
 * Builds a dock widget from a toolbar description: one column of text buttons in a scroll area,
 * with a sunken line wherever the item list holds an empty entry. A pressed button hands the
 * command of its item's macro to the `run` callback, and the panel does nothing else with it. All
 * of it is made once in the constructor, so a later change to the toolbar does not reach the
 * panel.
 */
#include "workbench/window/tool_panel.h"

#include <QFrame>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/command_library.h"

namespace geoplanix::workbench {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

ToolPanel::ToolPanel(const Toolbar& toolbar, const std::function<void(const std::string&)>& run,
                     QWidget* parent)
    : QDockWidget(Q(toolbar.name), parent) {
  setObjectName(Q(toolbar.name));
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* buttons = new QWidget;
  auto* column = new QVBoxLayout(buttons);
  column->setSpacing(1);
  column->setContentsMargins(2, 2, 2, 2);
  for (const auto& item : toolbar.items) {
    if (!item) {
      column->addWidget(Separator(buttons));
      continue;
    }
    auto* button = new QToolButton(buttons);
    button->setText(Q(item->name));
    button->setToolTip(Q(item->name));
    button->setStatusTip(Q(item->help));
    button->setObjectName(Q(MacroCommand(item->macro)));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAutoRaise(true);
    const std::string command = MacroCommand(item->macro);
    // Captured by value: `run` and the toolbar's items are references that may be gone by the time
    // a button is pressed.
    connect(button, &QToolButton::clicked, this, [run, command] { run(command); });
    column->addWidget(button);
  }
  column->addStretch();
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(buttons);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the horizontal bar off, text wider than the panel could not be scrolled into sight.
  scroll->setMinimumWidth(buttons->sizeHint().width() + 24);
  setWidget(scroll);
}

}  // namespace geoplanix::workbench
