#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

struct AppContext;
class TFProfinetFileName;

// The save stage of the GSDML step: a save dialog in the configuration folder with the
// composed name preset, of which only the folder counts; the overwrite question
// (texts::GsdmlFileAlreadyExistsDoYou) for an existing file; then the writer. Returns the path
// written, or an empty text when the user cancelled, declined or the writer failed (its message
// shown in an error box).
QString saveGsdmlFile(AppContext& ctx, QWidget* parent, const QString& fileName);

// Step 4 of the main window: the file-name window, and on its OK the save stage.
void PROFINET_XML(AppContext& ctx, TFProfinetFileName& fileNameWindow, QWidget* parent);

}  // namespace quillon::gui
