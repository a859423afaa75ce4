/*
 * Runs the CANopen EDS step. It loads the project, checks its step tables, asks for an .eds target
 * in the configuration folder, confirms any overwrite, and then generates the file with the
 * current local time. An empty return means a refusal, a cancel, a decline or a generator error,
 * and the refusal and error cases have already shown a box.
 */
#include "gui/generators/canopen_eds_job.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/generators/canopen_eds.h"
#include "core/project/project.h"
#include "core/registry/step_table_checks.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/written_file_notice.h"

namespace quillon::gui {

QString Build_EDS_File(AppContext& ctx, QWidget* parent) {
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    if (const common::Status st =
            registry::checkStepTables(registry::TableStep::CanopenEds, project, ctx.texts)) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    const QString dir = QString::fromStdString(ctx.state.Dir_Project.string());
    QString chosen = FileDialog::getSaveFileName(
        parent, ctx.text(texts::CreateCanopenEdsForActual), dir,
        QStringLiteral("Electronic Data Sheet (*.eds)"), QStringLiteral("eds"));
    if (chosen.isEmpty())
        return {};
    // The extension is added only when the name has no suffix at all. "node" becomes "node.eds",
    // but "node.txt" stays "node.txt".
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".eds");
    // A false answer to the overwrite question ends the step with nothing written.
    if (QFileInfo::exists(chosen) &&
        !MessageBox::question(parent, ctx.text(texts::SharedFileAlreadyExistsDoYou)))
        return {};
    // The time is read once, and only down to the minute; seconds are not passed to the generator.
    const QDateTime now = QDateTime::currentDateTime();
    const generators::CanopenEdsTime time{now.date().year(), now.date().month(), now.date().day(),
                                          now.time().hour(), now.time().minute()};
    if (const common::Status st = generators::Write_CANopen_EDS(
            project, std::filesystem::path(chosen.toStdString()), time, ctx.texts)) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    confirmWrittenFile(ctx, parent, chosen);
    return chosen;
}

}  // namespace quillon::gui
