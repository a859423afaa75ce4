/*
 * Runs the PROFIBUS GSD step. It gathers the GSD inputs from the project before any dialog opens,
 * so a bad configuration is reported without asking for a name. It then picks the target, confirms
 * any overwrite and writes. Only a written file returns its path.
 */
#include "gui/generators/gsd_job.h"

#include <QFileInfo>
#include <filesystem>

#include "core/generators/gsd_writer.h"
#include "core/project/project.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/written_file_notice.h"

namespace quillon::gui {

QString PROFIBUS_GSD(AppContext& ctx, QWidget* parent) {
    const auto inputs = generators::gatherGsdInputs(
        project::Project::load(ctx.state.Dir_Project, ctx.texts), ctx.texts);
    // On failure the inputs carry an error whose message is shown, and the step stops before the
    // save dialog.
    if (!inputs) {
        MessageBox::error(parent, qs(inputs.error().message));
        return {};
    }
    const QString chosen =
        FileDialog::getSaveFileName(parent, ctx.text(texts::CreateGsdFileForProfibus),
                                    QString::fromStdString(ctx.state.Dir_Project.string()),
                                    QStringLiteral("Generic Station Description (*.gsd)"));
    if (chosen.isEmpty())
        return {};
    // The overwrite check runs on the name after withGsdExtension, so the question concerns the
    // file that will actually be written.
    const QString target = qs(generators::withGsdExtension(chosen.toStdString()));
    if (QFileInfo::exists(target) &&
        !MessageBox::question(parent, ctx.text(texts::SharedFileAlreadyExistsDoYou)))
        return {};
    // Writes the inputs gathered at the start; the project is not read again after the dialogs.
    if (const common::Status st = generators::writeGsdFile(
            *inputs, std::filesystem::path(target.toStdString()), ctx.texts)) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    confirmWrittenFile(ctx, parent, target);
    return target;
}

}  // namespace quillon::gui
