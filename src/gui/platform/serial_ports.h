#pragma once
#include <QStringList>

namespace quillon::gui {

// The serial ports of this machine, as device names (e.g. "ttyS0", "ttyUSB0"), sorted
// naturally (ttyS2 before ttyS10).
QStringList List_COM_Ports();

}  // namespace quillon::gui
