/*
 * Tells the user that a file was written, naming its absolute path with native separators, and on
 * request opens the folder that holds it, reporting an error when nothing could open it.
 */
#include "gui/widgets/written_file_notice.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "gui/platform/web_links.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {

void confirmWrittenFile(AppContext& ctx, QWidget* parent, const QString& path) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // A false answer from the box ends the step and leaves the folder unopened.
    if (!MessageBox::informationWithAction(
            parent,
            QString::fromStdString(text::fillTextArgs(ctx.texts.get(texts::Written), {ss(shown)})),
            ctx.text(texts::OpenFolder)))
        return;
    const QString folder = QFileInfo(path).absolutePath();
    // The folder is passed as a file URL; the error text names it with native separators.
    if (!openWebAddress(QUrl::fromLocalFile(folder)))
        MessageBox::error(parent, QString::fromStdString(
                                      text::fillTextArgs(ctx.texts.get(texts::NoProgramWasFoundTo),
                                                         {ss(QDir::toNativeSeparators(folder))})));
}

}  // namespace quillon::gui
