/*
 * Runs the BACnet EDE step from start to finish. It loads the project, checks its step tables,
 * asks for a .csv target, confirms any overwrite, writes with the current local time and confirms
 * the written file. A refusal or failure shows an error box; a cancel or decline returns quietly.
 * Only a written file returns its path.
 */
#include "gui/generators/bacnet_ede_job.h"

#include <QDateTime>

#include <QFileInfo>

#include "core/generators/bacnet_ede.h"
#include "core/project/project.h"
#include "core/registry/step_table_checks.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/written_file_notice.h"

namespace quillon::gui {

QString BACnet_EDE_File(AppContext& ctx, QWidget* parent) {
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    if (const common::Status st =
            registry::checkStepTables(registry::TableStep::BacnetEde, project, ctx.texts)) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    QString target = FileDialog::getSaveFileName(
        parent, QString(), QString::fromStdString(ctx.state.Dir_Project.string()),
        QStringLiteral("CSV (MS-DOS) (*.csv)"), QStringLiteral("csv"));
    // An empty name means the save dialog was cancelled.
    if (target.isEmpty())
        return {};
    // For example, "plant" becomes "plant.csv" and "plant.CSV" is kept as it is, while "plant.txt"
    // becomes "plant.txt.csv".
    if (!target.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        target += QStringLiteral(".csv");
    // Only Yes continues: both No and Cancel return an empty text without writing.
    if (QFileInfo::exists(target) &&
        MessageBox::questionYesNoCancel(parent, ctx.text(texts::SharedFileAlreadyExistsDoYou)) !=
            QMessageBox::Yes)
        return {};
    // The clock is read once, so the date and time fields all come from the same instant, down to
    // the second.
    const QDateTime now = QDateTime::currentDateTime();
    const generators::EdeTime time{now.date().year(), now.date().month(),  now.date().day(),
                                   now.time().hour(), now.time().minute(), now.time().second()};
    const generators::EdeInput input{project, ctx.state.Name_Project};
    if (const common::Status st = generators::Write_BACnet_EDE(
            input, std::filesystem::path(target.toStdString()), time, ctx.texts)) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    confirmWrittenFile(ctx, parent, target);
    return target;
}

}  // namespace quillon::gui
