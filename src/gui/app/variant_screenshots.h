#pragma once
#include <QString>

namespace quillon::gui {

struct AppContext;
class TFVezavireFirmWare;

// Screenshot mode for the family: the main window and the parameter window of every variant
// other than the one the windows were built for (<window class>_<code>.png), and the parameter
// window's re-arranged states (TFParGen_<code>_<state>.png: MQTT without Will Flag, SNMP with
// each security level, BACnet MS/TP). Returns the number of pictures not written.
int takeVariantScreenshots(TFVezavireFirmWare& main, AppContext& ctx, const QString& dir);

}  // namespace quillon::gui
