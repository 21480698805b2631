// The toolbars that commands install, each a column of buttons that can be read without bitmaps.
#pragma once

#include <QDockWidget>
#include <functional>
#include <string>
#include <string_view>

#include "workbench/session.h"

namespace geoplanix::workbench {

class ToolPanel final : public QDockWidget {
 public:
  /// `run` gets the command of a pressed button.
  ToolPanel(const Toolbar& toolbar, const std::function<void(const std::string&)>& run,
            QWidget* parent);
};

}  // namespace geoplanix::workbench
