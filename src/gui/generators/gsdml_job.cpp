/*
 * Runs the save stage of the PROFINET GSDML step and the step itself. PROFINET_XML first runs the
 * file-name window. On OK, saveGsdmlFile takes only a folder from a save dialog, keeps the
 * composed name, and confirms any overwrite. It then asks before writing a station name that draws
 * a warning, writes the file and confirms it.
 */
#include "gui/generators/gsdml_job.h"

#include <QDir>
#include <QFileInfo>

#include "core/generators/gsdml_writer.h"
#include "core/params/pargen_checks.h"
#include "core/params/station_name.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/written_file_notice.h"

namespace quillon::gui {

namespace {

QString pathText(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

}  // namespace

QString saveGsdmlFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
    // The dialog opens in the configuration folder with the composed name already filled in.
    const QString preset = QDir(pathText(ctx.state.Dir_Project)).filePath(fileName);
    const QString chosen =
        FileDialog::getSaveFileName(parent, ctx.text(texts::CreateProfinetXmlGsdFile), preset,
                                    QStringLiteral("PROFINET XML (*.xml)"));
    if (chosen.isEmpty())
        return {};
    // Only the folder is taken: the file keeps the composed name.
    const QString target = QDir(QFileInfo(chosen).absolutePath()).filePath(fileName);
    // This overwrite question uses the GSDML text rather than the shared one.
    if (QFileInfo::exists(target) &&
        !MessageBox::question(parent, ctx.text(texts::GsdmlFileAlreadyExistsDoYou)))
        return {};
    // The file is written as it is; a name of station the PROFINET rules refuse is the user's
    // call.
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    // The station-name warning comes from ParGen.xml of the project loaded just above. Declining
    // the continue question returns empty before anything is written.
    if (const auto warning =
            params::parGenStationNameWarning(project.file(project::StepFile::ParGen), ctx.texts);
        warning &&
        !MessageBox::question(parent, qs(params::continueAnywayQuestion(*warning, ctx.texts))))
        return {};
    const common::Status st =
        generators::writeGsdmlFile(project, std::filesystem::path(target.toStdString()), ctx.texts);
    if (st) {
        MessageBox::error(parent, qs(st->message));
        return {};
    }
    confirmWrittenFile(ctx, parent, target);
    return target;
}

// The window runs modally, and any result other than Accepted ends the step. The path from the
// save stage is not used, since its own boxes have already told the user the outcome.
void PROFINET_XML(AppContext& ctx, TFProfinetFileName& fileNameWindow, QWidget* parent) {
    if (fileNameWindow.exec() != QDialog::Accepted)
        return;
    saveGsdmlFile(ctx, parent, fileNameWindow.Name_File_XML());
}

}  // namespace quillon::gui
