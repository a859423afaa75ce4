/*
 * Lists the configurations in the projects folder so one can be opened, and offers copy, rename,
 * delete, folder import and zip import and export. The list's currentTextChanged signal keeps the
 * selected name in m_nameConf, and every action reads it from there. FormShow refills both the
 * list and m_sl, the copy used to find rows by name. Actions that change the folder end in finish
 * or reload, which rebuild the list and select the new name when it is present.
 */
#include "gui/app/UOpenConf.h"

#include <QLabel>
#include <QListWidget>

#include "core/common/utf8_path.h"
#include "core/project/project_management.h"
#include "core/project/projects.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/text_prompt.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {
// Serves as the filter of both the zip import and the zip export file dialogs.
const QString kZipFilter = QStringLiteral("*.zip");
}  // namespace

TFOpenConf::TFOpenConf(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("FOpenConf"));
    buildControls();
    Set_Lang();
}

void TFOpenConf::buildControls() {
    setFixedSize(377, 351);
    QWidget* b = body();
    m_label1 = new QLabel(b);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(16, 8);
    m_list = new QListWidget(b);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(16, 26, 227, 206);
    m_ok = new FlatButton(b);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_ok->setFramed(true);
    m_ok->setGeometry(16, 242, 110, 28);
    m_ok->setIconSize(QSize(18, 18));
    m_ok->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Ok, 18));
    m_cancel = new FlatButton(b);
    m_cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    m_cancel->setFramed(true);
    m_cancel->setGeometry(134, 242, 110, 28);
    m_cancel->setIconSize(QSize(18, 18));
    m_cancel->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Cancel, 18));
    // The actions on configurations, in a column beside the list.
    const auto action = [&](FlatButton*& button, const char* name, int row,
                            void (TFOpenConf::*click)()) {
        button = new FlatButton(b);
        button->setObjectName(QString::fromLatin1(name));
        button->setFramed(true);
        // The buttons are 35 px apart: row 0 sits at y 26, and row 5 (Export) at y 201.
        button->setGeometry(251, 26 + row * 35, 110, 28);
        connect(button, &QAbstractButton::clicked, this, click);
    };
    action(m_copy, "Btn_Copy", 0, &TFOpenConf::Btn_CopyClick);
    action(m_rename, "Btn_Rename", 1, &TFOpenConf::Btn_RenameClick);
    action(m_delete, "Btn_Delete", 2, &TFOpenConf::Btn_DeleteClick);
    action(m_import, "Btn_Import", 3, &TFOpenConf::Btn_ImportClick);
    action(m_importZip, "Btn_Import_Zip", 4, &TFOpenConf::Btn_Import_ZipClick);
    action(m_export, "Btn_Export", 5, &TFOpenConf::Btn_ExportClick);
    // Zip archives need the zip library; a build without it offers folders only.
    m_importZip->setVisible(project::zipArchivesAvailable());
    m_export->setVisible(project::zipArchivesAvailable());
    // An empty m_nameConf means nothing is selected, and the copy, rename, delete and export
    // actions then do nothing.
    connect(m_list, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { m_nameConf = name; });
    // A double click on a name opens it, as users of file lists expect.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::OpenConfOpenConfiguration));
    titleBand()->setDescription(m_ctx.text(texts::OpenExistingConfiguration));
    m_label1->setText(m_ctx.text(texts::ListOfAvaliableConfigurations));
    m_label1->adjustSize();
    m_list->setToolTip(m_ctx.text(texts::SelectFromThisListConfiguration));
    m_ok->setText(m_ctx.text(texts::OpenConfOk));
    m_ok->setToolTip(m_ctx.text(texts::OpenSelectedConfiguration));
    m_cancel->setText(m_ctx.text(texts::OpenConfCancel));
    m_cancel->setToolTip(m_ctx.text(texts::CancelOpenOfConfiguration));
    m_copy->setText(m_ctx.text(texts::UnitCopy));
    m_rename->setText(m_ctx.text(texts::Rename));
    m_delete->setText(m_ctx.text(texts::Delete));
    m_import->setText(m_ctx.text(texts::ImportFolder));
    m_importZip->setText(m_ctx.text(texts::ImportZip));
    m_export->setText(m_ctx.text(texts::ExportZip));
}

void TFOpenConf::FormShow() {
    const std::vector<std::string> names = project::listProjects(m_ctx.state.Dir_Projects);
    m_sl.clear();
    for (const auto& n : names)
        m_sl << qs(n);
    // Blocks signals until FormShow returns, so the clear and the preselection never reach the
    // currentTextChanged handler; that is why m_nameConf is set by hand below.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(m_sl);
    const int sel = project::preselectedProject(names, m_ctx.state);
    // A negative index means nothing is preselected, so the name is emptied.
    if (sel < 0) {
        m_nameConf.clear();
        return;
    }
    m_list->setCurrentRow(sel);
    m_nameConf = m_sl.at(sel);
}

// When select is in the list, its row replaces FormShow's preselection. Signals are live again
// here, so m_nameConf follows. An absent or empty name, as after a delete, keeps the preselection.
void TFOpenConf::reload(const QString& select) {
    FormShow();
    const int row = static_cast<int>(m_sl.indexOf(select));
    if (row >= 0)
        m_list->setCurrentRow(row);
}

std::optional<QString> TFOpenConf::askName(int title, const QString& label,
                                           const QString& initial) {
    // The title is a text index. Callers stop when nothing is returned.
    return TextPrompt::getText(this, m_ctx.text(title), label, initial);
}

// On failure only the message is shown and the list stays as it was; on success the list is
// rebuilt with name selected.
void TFOpenConf::finish(const common::Result<std::filesystem::path>& done, const QString& name) {
    if (!done) {
        MessageBox::error(this, qs(done.error().message));
        return;
    }
    reload(name);
}

void TFOpenConf::Btn_CopyClick() {
    if (m_nameConf.isEmpty())
        return;
    const auto newName =
        askName(texts::UnitCopy, m_ctx.text(texts::NameOfNewConfiguration), m_nameConf);
    if (!newName)
        return;
    finish(
        project::copyProject(m_ctx.state.Dir_Projects, m_ctx.texts, ss(m_nameConf), ss(*newName)),
        *newName);
}

void TFOpenConf::Btn_RenameClick() {
    if (m_nameConf.isEmpty())
        return;
    const std::string name = ss(m_nameConf);
    const auto newName = askName(
        texts::Rename,
        qs(text::fillTextArgs(m_ctx.texts.get(texts::NewNameOfConfiguration), {name})), m_nameConf);
    if (!newName)
        return;
    // The open (or remembered) configuration keeps being that under its new name.
    const bool follow = project::isActiveProject(m_ctx.state, name) ||
                        project::isRememberedProject(m_ctx.state, name);
    const auto renamed =
        project::renameProject(m_ctx.state.Dir_Projects, m_ctx.texts, name, ss(*newName));
    if (renamed && follow)
        if (const common::Status failed = project::followInSettings(m_ctx.state, ss(*newName)))
            MessageBox::error(this, qs(failed->message));
    finish(renamed, *newName);
}

void TFOpenConf::Btn_DeleteClick() {
    if (m_nameConf.isEmpty())
        return;
    const std::string name = ss(m_nameConf);
    // The open configuration is refused before any question is asked.
    if (project::isActiveProject(m_ctx.state, name)) {
        MessageBox::error(this, m_ctx.text(texts::ErrorOpenConfigurationCannotBe));
        return;
    }
    if (!MessageBox::question(
            this,
            qs(text::fillTextArgs(m_ctx.texts.get(texts::DeleteConfigurationWithAllIts), {name}))))
        return;
    // Read before the delete. After a successful delete, a remembered configuration's entry is
    // reset by followInSettings with an empty name.
    const bool remembered = project::isRememberedProject(m_ctx.state, name);
    if (const common::Status failed =
            project::deleteProject(m_ctx.state.Dir_Projects, m_ctx.texts, name)) {
        MessageBox::error(this, qs(failed->message));
    } else if (remembered) {
        if (const common::Status notSaved = project::followInSettings(m_ctx.state, {}))
            MessageBox::error(this, qs(notSaved->message));
    }
    // Reloads in every case, failure included, and the empty name leaves FormShow's preselection
    // in place.
    reload(QString());
}

void TFOpenConf::Btn_ImportClick() {
    const QString folder =
        FileDialog::getExistingDirectory(this, m_ctx.text(texts::ImportFolder), {});
    // An empty result means the folder dialog was cancelled. The suggested name comes from
    // importedProjectName and can be changed in the prompt.
    if (folder.isEmpty())
        return;
    const std::filesystem::path source = common::pathFromUtf8(ss(folder));
    const auto name = askName(texts::ImportFolder, m_ctx.text(texts::NameOfNewConfiguration),
                              qs(project::importedProjectName(source)));
    if (!name)
        return;
    finish(project::importProjectFolder(m_ctx.state.Dir_Projects, m_ctx.texts, source, ss(*name)),
           *name);
}

void TFOpenConf::Btn_Import_ZipClick() {
    const QString file =
        FileDialog::getOpenFileName(this, m_ctx.text(texts::ImportZip), {}, kZipFilter);
    if (file.isEmpty())
        return;
    const std::filesystem::path source = common::pathFromUtf8(ss(file));
    const auto name = askName(texts::ImportZip, m_ctx.text(texts::NameOfNewConfiguration),
                              qs(project::importedProjectName(source)));
    if (!name)
        return;
    finish(project::importProjectArchive(m_ctx.state.Dir_Projects, m_ctx.texts, source, ss(*name)),
           *name);
}

void TFOpenConf::Btn_ExportClick() {
    if (m_nameConf.isEmpty())
        return;
    const QString file = FileDialog::getSaveFileName(this, m_ctx.text(texts::ExportZip),
                                                     m_nameConf + QStringLiteral(".zip"),
                                                     kZipFilter, QStringLiteral("zip"));
    if (file.isEmpty())
        return;
    const std::filesystem::path target = common::pathFromUtf8(ss(file));
    std::error_code ec;
    // The error_code overload of exists returns false when the target cannot be examined, so the
    // overwrite question is skipped then.
    if (std::filesystem::exists(target, ec) &&
        !MessageBox::question(this, m_ctx.text(texts::GsdmlFileAlreadyExistsDoYou)))
        return;
    // Unlike the other actions, export is not followed by a reload.
    const auto written =
        project::exportProject(m_ctx.state.Dir_Projects, m_ctx.texts, ss(m_nameConf), target);
    if (!written)
        MessageBox::error(this, qs(written.error().message));
}

}  // namespace quillon::gui
