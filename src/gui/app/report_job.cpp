#include "gui/app/report_job.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>

#include "core/project/project.h"
#include "core/report/config_report.h"
#include "gui/platform/web_links.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "report_pdf/report_pdf.h"

namespace quillon::gui {

namespace {

// Local wall-clock time, split into the date and the hour, minute and second that are stamped into
// the report.
report::ReportTime now() {
    const QDateTime t = QDateTime::currentDateTime();
    return {{t.date().year(), t.date().month(), t.date().day()},
            t.time().hour(),
            t.time().minute(),
            t.time().second()};
}

}  // namespace

// Runs the report from the save dialog to the written file. It proposes "<configuration>
// report.pdf" in the configuration folder and fixes up the extension. It asks before overwriting,
// then builds the report from the state and from the project loaded from disk. It writes PDF or
// HTML and offers to open the result.
QString Configuration_Report(AppContext& ctx, QWidget* parent) {
    const QString proposed =
        qs((ctx.state.Dir_Project / (ctx.state.Name_Project + " report.pdf")).string());
    QString chosen = FileDialog::getSaveFileName(
        parent, ctx.text(texts::SaveConfigurationReport), proposed,
        QStringLiteral("PDF document (*.pdf);;HTML page (*.html *.htm)"), QStringLiteral("pdf"));
    if (chosen.isEmpty())
        return {};
    // The save dialog leaves the overwrite question to the program, as every step does.
    if (!report::reportFormatOf(ss(chosen)))
        chosen += QStringLiteral(".pdf");
    if (QFileInfo::exists(chosen) &&
        !MessageBox::question(parent, ctx.text(texts::SharedFileAlreadyExistsDoYou)))
        return {};
    const std::filesystem::path target = ss(chosen);

    const bool pdf = report::reportFormatOf(target) == report::ReportFormat::Pdf;
    const report::ConfigReport built = report::buildConfigReport(
        ctx.state, project::Project::load(ctx.state.Dir_Project, ctx.texts), ctx.texts, now(),
        pdf ? report::MapEmbedding::Placeholder : report::MapEmbedding::Svg);
    const auto written =
        pdf ? report::writePdfReport(target, built) : report::writeHtmlReport(target, built);
    if (!written) {
        MessageBox::error(parent, qs(written.error().message));
        return {};
    }
    // The warning appears only when the user agreed to open the file and no program could open it.
    if (MessageBox::question(parent, ctx.text(texts::TheConfigurationReportHasBeen) +
                                         QStringLiteral("\n\n") + chosen) &&
        !openWebAddress(QUrl::fromLocalFile(chosen)))
        MessageBox::warning(
            parent, qs(text::fillTextArgs(ctx.texts.get(texts::NoProgramToOpenWas), {ss(chosen)})));
    return chosen;
}

}  // namespace quillon::gui
