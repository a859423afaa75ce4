/*
 * Runs the SNMP MIB step. It loads the project, checks its step tables, asks for a .mib target,
 * confirms any overwrite and writes. A refusal or error shows a box and returns empty; a cancel or
 * decline returns empty quietly.
 */
#include "gui/generators/snmp_mib_job.h"

#include <QFileInfo>

#include "core/generators/snmp_mib_writer.h"
#include "core/project/project.h"
#include "core/registry/step_table_checks.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/written_file_notice.h"

namespace quillon::gui {

QString SNMP_MIB(AppContext& ctx, QWidget* parent) {
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    if (const common::Status st =
            registry::checkStepTables(registry::TableStep::SnmpMib, project, ctx.texts)) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    QString target = FileDialog::getSaveFileName(
        parent, QString(), QString::fromStdString(ctx.state.Dir_Project.string()),
        QStringLiteral("Management Information Base (*.mib)"), QStringLiteral("mib"));
    if (target.isEmpty())
        return {};
    // The extension is added only when the name has no suffix. "traps" becomes "traps.mib", while
    // "traps.txt" is kept unchanged.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".mib");
    // A false answer leaves any existing file untouched.
    if (QFileInfo::exists(target) &&
        !MessageBox::question(parent, ctx.text(texts::SharedFileAlreadyExistsDoYou)))
        return {};
    if (const common::Status st = generators::writeMibFile(
            project, std::filesystem::path(target.toStdString()), ctx.texts)) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    confirmWrittenFile(ctx, parent, target);
    return target;
}

}  // namespace quillon::gui
