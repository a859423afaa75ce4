#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

struct AppContext;

// The "PROFIBUS GSD" step of the main window: refused with texts::ErrorPleaseSetSetCommunication
// without ParGen.xml; the byte counts are read (a malformed file or a count DP cannot carry is
// reported) before a save dialog opens in the configuration folder; the chosen name gets ".gsd"
// unless it already ends in it; an existing file is replaced only after the overwrite question
// (texts::SharedFileAlreadyExistsDoYou). Returns the path written, or an empty text when refused,
// cancelled, declined or the write failed (its message shown in an error box). Nothing is written
// unless a path is returned.
QString PROFIBUS_GSD(AppContext& ctx, QWidget* parent);

}  // namespace quillon::gui
