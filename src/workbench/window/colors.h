// The colours of the drawing as the window shows them.
#pragma once

#include <QColor>

namespace geoplanix::workbench {

/// The ground on which the drawing is shown.
inline const QColor kGround{33, 40, 48};

/// The colour of a colour index from 1 to 255; 7 is white on the dark ground. Any other index is
/// taken as 7.
QColor IndexColor(int index);

/// The width of a pen for a lineweight in hundredths of a millimetre; 0 for a hairline.
double PenWidth(int lineweight);

}  // namespace geoplanix::workbench
