/*
 * Builds and runs the software options dialog: its three tab pages are made once by the
 * constructor, Set_Lang re-applies their texts, and FormShow reloads the stored state on every
 * showing. The language page pages through the language files in Dir_Language, six to a page. A
 * left click on a flag or name is caught by eventFilter, asks, and switches the text table at once
 * through switchLanguage, while the stored Language changes only in Btn_OKClick. Update_CheckBox
 * enables the connection controls from the check boxes and m_checking. A check on demand starts
 * m_versionCheck, and its finished signal lands in onCheckFinished. OK copies the controls into
 * m_ctx.state and accepts; Cancel only rejects.
 */
#include "gui/app/USoftOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/params/variants.h"
#include "core/project/device_identity.h"
#include "core/project/language_file.h"
#include "gui/platform/version_check.h"
#include "gui/platform/web_links.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

// Side in pixels of each square flag label; setScaledContents below stretches any picture to this
// size.
constexpr int kFlagSize = 48;
// Places of the six slots: three down the left column, three down the right.
constexpr QPoint kFlagPos[TFSoftOptions::kSlots] = {{24, 40},  {26, 94},  {24, 148},
                                                    {254, 40}, {254, 94}, {254, 148}};
// The name label of slot k stands beside flag k, index for index with kFlagPos; both arrays are
// sized by kSlots, so changing kSlots needs a place in each of them.
constexpr QPoint kNamePos[TFSoftOptions::kSlots] = {{80, 56},  {80, 110},  {80, 164},
                                                    {310, 56}, {310, 110}, {310, 164}};

// Goes through the path's narrow string, which fromStdString then reads as UTF-8.
QString pathText(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// No layout manages these buttons, so the rectangle sets both their fixed size and their place in
// the parent.
FlatButton* makeButton(QWidget* parent, const char* name, FlatButton::Glyph glyph,
                       const QRect& geometry) {
    FlatButton* b = FlatButton::dialogButton(parent, name, glyph);
    b->setFixedSize(geometry.size());
    b->move(geometry.topLeft());
    return b;
}

// Only placed, not sized: Set_Lang calls adjustSize once the box has its text.
QCheckBox* makeCheckBox(QWidget* parent, const char* name, int x, int y) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->move(x, y);
    return c;
}

// Made without a parent; addTab reparents the page to the tab widget.
QWidget* makePage(const char* name) {
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

// The VersionCheck has this window as its QObject parent, so it lives exactly as long as the
// window; buildControls must run before Set_Lang, which writes to every control.
TFSoftOptions::TFSoftOptions(AppContext& ctx, QWidget* parent)
    : ModalWindow(ctx, parent), m_versionCheck(new VersionCheck(qs(ctx.state.SW_Code), this)) {
    setObjectName(QStringLiteral("FSoftOptions"));
    buildControls();
    Set_Lang();
}

void TFSoftOptions::buildControls() {
    // The window's size is fixed; the body's vertical layout gives the tab widget all the height
    // that the 40-pixel button panel below it leaves.
    setFixedSize(509, 373);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pages = new QTabWidget(body());
    m_pages->setObjectName(QStringLiteral("PC_Options"));
    layout->addWidget(m_pages, 1);
    auto* buttonPanel = new QWidget(body());
    buttonPanel->setObjectName(QStringLiteral("P_Buttons"));
    buttonPanel->setFixedHeight(40);
    layout->addWidget(buttonPanel);
    m_ok = makeButton(buttonPanel, "Btn_OK", FlatButton::Glyph::Ok, {16, 6, 110, 28});
    m_cancel = makeButton(buttonPanel, "Btn_Cancel", FlatButton::Glyph::Cancel, {134, 6, 110, 28});

    // Language page.
    m_tsLanguage = makePage("TS_Language");
    m_selLang = new QLabel(m_tsLanguage);
    m_selLang->setObjectName(QStringLiteral("L_Sel_Lang"));
    m_selLang->move(24, 12);
    QFont bold = m_selLang->font();
    bold.setBold(true);
    m_selLang->setFont(bold);
    // One flag and one name label per slot; this window filters their events, so a click on either
    // reaches eventFilter, which maps the label back to slot k + 1.
    for (int k = 0; k < kSlots; ++k) {
        auto* flag = new QLabel(m_tsLanguage);
        flag->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        flag->setGeometry(QRect(kFlagPos[k], QSize(kFlagSize, kFlagSize)));
        flag->setScaledContents(true);
        flag->setStyleSheet(QStringLiteral("border: 1px solid #c0c0c0;"));
        flag->setCursor(Qt::PointingHandCursor);
        flag->installEventFilter(this);
        auto* name = new QLabel(m_tsLanguage);
        name->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        name->move(kNamePos[k]);
        name->setCursor(Qt::PointingHandCursor);
        name->installEventFilter(this);
        m_flags[static_cast<std::size_t>(k)] = flag;
        m_names[static_cast<std::size_t>(k)] = name;
    }
    // Shows "page n / m", written by updateLanguageLabels.
    m_pageLang = new QLabel(m_tsLanguage);
    m_pageLang->setObjectName(QStringLiteral("L_Page_Lang"));
    m_pageLang->move(24, 214);
    // Prev and Next are shown or hidden by showPage depending on whether an earlier or a later
    // page exists.
    m_prev = makeButton(m_tsLanguage, "Btn_Prev", FlatButton::Glyph::None, {254, 208, 110, 28});
    m_next = makeButton(m_tsLanguage, "Btn_Next", FlatButton::Glyph::None, {372, 208, 110, 28});
    m_pages->addTab(m_tsLanguage, QString());

    // Connection page.
    m_tsConOptions = makePage("TS_Con_Options");
    m_enCon = makeCheckBox(m_tsConOptions, "CB_En_Con", 12, 16);
    // Indented under CB_En_Con; Update_CheckBox enables it only while that box is ticked.
    m_update = makeCheckBox(m_tsConOptions, "CB_Update", 36, 47);
    m_checkUpdate = makeButton(m_tsConOptions, "Btn_Check_Update", FlatButton::Glyph::Update,
                               {36, 78, 204, 28});
    m_llCheckUpdate = new QLabel(m_tsConOptions);
    m_llCheckUpdate->setObjectName(QStringLiteral("LL_Check_Update"));
    m_llCheckUpdate->move(40, 120);
    // Rich text so showCheckAnswer can put a link in it; the label does not open the link itself,
    // the linkActivated connection below does.
    m_llCheckUpdate->setTextFormat(Qt::RichText);
    m_llCheckUpdate->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Stays hidden until a check on demand has answered.
    m_llCheckUpdate->hide();
    m_pages->addTab(m_tsConOptions, QString());

    // Software settings page.
    m_tsSoftSettings = makePage("TS_Soft_Settings");
    m_jumpTable = makeCheckBox(m_tsSoftSettings, "CB_Soft_Set_Jump_Table", 12, 16);
    m_autoSize = makeCheckBox(m_tsSoftSettings, "CB_DoubleClick_Auto_Size", 12, 39);
    // The variant the desktop program acts as from its next start (a start with --variant
    // acts as the one given, for that run).
    m_variantLabel = new QLabel(m_tsSoftSettings);
    m_variantLabel->setObjectName(QStringLiteral("L_Variant"));
    m_variantLabel->move(14, 74);
    m_variant = new QComboBox(m_tsSoftSettings);
    m_variant->setObjectName(QStringLiteral("CB_Variant"));
    m_variant->setGeometry(12, 94, 470, 24);
    // Row 0 carries data 0, the program's own variant, and gets its text in Set_Lang; each
    // following row carries a variant's code as data, so FormShow can find the stored
    // Variant_Choice by findData and OK reads the code back from currentData.
    m_variant->addItem(QString(), 0);
    for (const params::VariantInfo& v : params::variantInfos())
        m_variant->addItem(QString::number(v.code) + QStringLiteral(" - ") +
                               qs(project::deviceIdentity(v.code).SW_Desc),
                           v.code);
    m_pages->addTab(m_tsSoftSettings, QString());

    connect(m_ok, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &TFSoftOptions::reject);
    connect(m_prev, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_PrevClick);
    connect(m_next, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_NextClick);
    connect(m_checkUpdate, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    // Every toggle re-runs Update_CheckBox, so unticking the internet box disables both the update
    // box and the check button at once.
    for (QCheckBox* c : {m_enCon, m_update, m_jumpTable, m_autoSize})
        connect(c, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    connect(m_llCheckUpdate, &QLabel::linkActivated, this,
            [](const QString& link) { openWebAddress(QUrl(link)); });
    // The asynchronous answer of a check on demand; onCheckFinished ignores it unless m_checking
    // is still set.
    connect(m_versionCheck, &VersionCheck::finished, this, &TFSoftOptions::onCheckFinished);

    // Seeded here so that the first Set_Lang, run by the constructor, shows the current language
    // in L_Sel_Lang.
    m_languageInUse = qs(m_ctx.state.Language);
    Update_CheckBox();
}

void TFSoftOptions::setChangeLanguage(std::function<void()> changeLanguage) {
    m_changeLanguage = std::move(changeLanguage);
}

// Tabs are found by indexOf, so their order does not matter; each label is re-measured with
// adjustSize after its text changes because nothing lays these controls out.
void TFSoftOptions::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::OptionsSoftwareOptions));
    titleBand()->setDescription(m_ctx.text(texts::OptionsSoftwareOptions2));
    m_pages->setTabText(m_pages->indexOf(m_tsLanguage), m_ctx.text(texts::Language));
    m_pages->setTabText(m_pages->indexOf(m_tsConOptions), m_ctx.text(texts::ConnectionOptions));
    m_pages->setTabText(m_pages->indexOf(m_tsSoftSettings), m_ctx.text(texts::SoftwareSettings));
    updateLanguageLabels();
    m_prev->setText(m_ctx.text(texts::Previous));
    m_next->setText(m_ctx.text(texts::Next));
    m_enCon->setText(m_ctx.text(texts::EnableInternetConnection));
    m_update->setText(m_ctx.text(texts::CheckSoftwareUpdateAtStart));
    m_checkUpdate->setText(m_ctx.text(texts::CheckAvailableUpdate));
    m_ok->setText(m_ctx.text(texts::OptionsOk));
    m_cancel->setText(m_ctx.text(texts::OptionsCancel));
    m_jumpTable->setText(m_ctx.text(texts::JumpIntoNextFieldIn));
    m_autoSize->setText(m_ctx.text(texts::EnableAutoSizeOfTable));
    m_variantLabel->setText(m_ctx.text(texts::GatewayVariantTakesEffectAt));
    m_variantLabel->adjustSize();
    // Row 0 reads the own-variant text followed by the build's variant code in brackets, for
    // example "(5)" when QUILLON_VARIANT is 5.
    m_variant->setItemText(0, m_ctx.text(texts::TheProgramsOwnVariant) + QStringLiteral(" (") +
                                  QString::number(QUILLON_VARIANT) + QLatin1Char(')'));
    // Re-words the answer of the last check in the new language, even while the label is hidden.
    showCheckAnswer();
    for (QCheckBox* c : {m_enCon, m_update, m_jumpTable, m_autoSize})
        c->adjustSize();
}

// The language list is read again on each showing, so files added since the last one appear; the
// view returns to page 1 and the language tab.
void TFSoftOptions::FormShow() {
    m_languageInUse = qs(m_ctx.state.Language);
    listLanguageFiles();
    m_showPage = 1;
    showPage();

    // Clearing m_checking makes onCheckFinished drop the answer of a check still running from an
    // earlier showing.
    m_checking = false;
    Update_CheckBox();
    m_llCheckUpdate->hide();
    m_pages->setCurrentWidget(m_tsLanguage);

    m_enCon->setChecked(m_ctx.state.Enable_Internet);
    m_update->setChecked(m_ctx.state.Enable_Update);
    m_jumpTable->setChecked(m_ctx.state.Enable_Jump_Field);
    m_autoSize->setChecked(m_ctx.state.Double_Click_Auto_Size);
    // findData gives -1 when the stored Variant_Choice is not a listed code; max turns that into
    // row 0, the program's own variant.
    m_variant->setCurrentIndex(std::max(0, m_variant->findData(m_ctx.state.Variant_Choice)));
    // setChecked emits toggled only when a box's state changes, so this call settles the enabled
    // states even when every box kept its value.
    Update_CheckBox();
}

void TFSoftOptions::Btn_OKClick() {
    // The language in use is stored even when this showing switched nothing.
    m_ctx.state.Language = ss(m_languageInUse);
    m_ctx.state.Enable_Internet = m_enCon->isChecked();
    m_ctx.state.Enable_Update = m_update->isChecked();
    m_ctx.state.Enable_Jump_Field = m_jumpTable->isChecked();
    m_ctx.state.Double_Click_Auto_Size = m_autoSize->isChecked();
    // Stores 0 for the program's own variant, otherwise the chosen variant's code.
    m_ctx.state.Variant_Choice = m_variant->currentData().toInt();
    accept();
}

void TFSoftOptions::Update_CheckBox() {
    m_update->setEnabled(m_enCon->isChecked());
    // The check button needs internet use on, the update-at-start box ticked and no check running:
    // with the update box ticked but internet off, the button stays disabled.
    m_checkUpdate->setEnabled(m_update->isEnabled() && m_update->isChecked() && !m_checking);
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    // A disabled button starts nothing; setting m_checking before the start and disabling the
    // button blocks a second check until the first one answers.
    if (!m_checkUpdate->isEnabled())
        return;
    m_checking = true;
    m_llCheckUpdate->hide();
    Update_CheckBox();
    m_versionCheck->start();
}

void TFSoftOptions::onCheckFinished(bool newer) {
    // An answer that arrives after the window was shown again belongs to no question.
    if (!m_checking)
        return;
    m_checking = false;
    m_newer = newer;
    showCheckAnswer();
    m_llCheckUpdate->show();
    Update_CheckBox();
}

void TFSoftOptions::showCheckAnswer() {
    // Both texts are HTML-escaped because the label shows rich text; the link target is the
    // maker's download page for this program's SW_Code.
    if (m_newer) {
        const QString target = makerDownloadPage(qs(m_ctx.state.SW_Code)).toString();
        m_llCheckUpdate->setText(
            QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(target.toHtmlEscaped(),
                     m_ctx.text(texts::OptionsNewVersionAvailableClickHere).toHtmlEscaped()));
    } else {
        m_llCheckUpdate->setText(m_ctx.text(texts::NoUpdateAvailable).toHtmlEscaped());
    }
    m_llCheckUpdate->adjustSize();
}

int TFSoftOptions::pageCount() const {
    // An empty list still has its one (empty) page.
    return std::max(1, static_cast<int>((m_languages.size() + kSlots - 1) / kSlots));
}

void TFSoftOptions::listLanguageFiles() {
    m_languages.clear();
    QDir dir(pathText(m_ctx.state.Dir_Language));
    const QString pattern =
        QLatin1Char('*') +
        QLatin1String(project::kLanguageExtension.data(),
                      static_cast<qsizetype>(project::kLanguageExtension.size()));
    // Hidden and system files are included, the extension is matched case-sensitively, and no sort
    // is asked for because the list is sorted right after.
    const QFileInfoList files = dir.entryInfoList(
        {pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDir::NoSort);
    for (const QFileInfo& fi : files)
        if (fi.isFile())
            m_languages << fi.fileName();
    // Orders without regard to case; names that differ only in case are ordered by the
    // case-sensitive comparison, so "English" comes before "english".
    std::sort(m_languages.begin(), m_languages.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

void TFSoftOptions::showPage() {
    updateLanguageLabels();
    const int pages = pageCount();
    m_prev->setVisible(m_showPage > 1);
    m_next->setVisible(m_showPage < pages);
    const QDir dir(pathText(m_ctx.state.Dir_Language));
    const QString defaultFlag = dir.filePath(QStringLiteral("DefaultFlag.bmp"));
    for (int k = 0; k < kSlots; ++k) {
        QLabel* flag = m_flags[static_cast<std::size_t>(k)];
        QLabel* name = m_names[static_cast<std::size_t>(k)];
        // Slot k of page p shows entry 6 (p - 1) + k: on page 2, slot 0 shows entry 6; slots past
        // the list's end are hidden.
        const int index = kSlots * (m_showPage - 1) + k;
        if (index >= m_languages.size()) {
            flag->hide();
            name->hide();
            continue;
        }
        // The language name is the file name without its last four characters, and the same cut is
        // made in selectSlot.
        const QString language = m_languages.at(index).chopped(4);
        name->setText(language);
        name->adjustSize();
        name->show();
        QPixmap picture;
        // Tries the language's own .bmp first, then DefaultFlag.bmp, stopping at the first that
        // exists and loads; when neither does, the pixmap stays null and the flag is hidden.
        for (const QString& candidate :
             {dir.filePath(language + QStringLiteral(".bmp")), defaultFlag}) {
            if (QFileInfo::exists(candidate) && picture.load(candidate))
                break;
        }
        flag->setPixmap(picture);
        flag->setVisible(!picture.isNull());
    }
}

void TFSoftOptions::updateLanguageLabels() {
    m_selLang->setText(m_ctx.text(texts::SelectedLanguage) + m_languageInUse);
    m_selLang->adjustSize();
    // For page 2 of 3 this reads the Page text, "2", the slash text and "3".
    m_pageLang->setText(m_ctx.text(texts::Page) + QString::number(m_showPage) +
                        m_ctx.text(texts::OptionsSlash) + QString::number(pageCount()));
    m_pageLang->adjustSize();
}

void TFSoftOptions::Btn_NextClick() {
    // On the last page the page stays; showPage runs anyway and redraws the same page.
    if (pageCount() >= m_showPage + 1)
        ++m_showPage;
    showPage();
}

void TFSoftOptions::Btn_PrevClick() {
    if (m_showPage > 1)
        --m_showPage;
    showPage();
}

void TFSoftOptions::selectSlot(int k) {
    // k counts from 1; the index is only used once k and the index have been checked, so a click
    // on an empty slot does nothing.
    const int index = kSlots * (m_showPage - 1) + (k - 1);
    if (k < 1 || k > kSlots || index >= m_languages.size())
        return;
    const QString name = m_languages.at(index).chopped(4);
    // The question is pieced together from text-table entries with the current and the new
    // language names in between.
    const QString question = m_ctx.text(texts::DoYouWantToChange) + m_languageInUse +
                             m_ctx.text(texts::To) + name + m_ctx.text(texts::OptionsQuestionMark);
    if (!MessageBox::question(this, question))
        return;
    switchLanguage(name);
}

void TFSoftOptions::switchLanguage(const QString& name) {
    // The table follows the new language; the stored Language changes only on OK.
    std::string language = ss(name);
    // m_languageInUse is read back from `language` after selectLanguage has been given it.
    project::selectLanguage(m_ctx.texts, m_ctx.state.Dir_Language, language);
    m_languageInUse = qs(language);
    // With the main window's hook set, every window re-applies its texts; without it, only this
    // window does.
    if (m_changeLanguage)
        m_changeLanguage();
    else
        Set_Lang();
    // Makes sure L_Sel_Lang and the page line carry the new language on either path.
    updateLanguageLabels();
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on any flag or name label selects that slot and is consumed; every
    // other event goes on to ModalWindow.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < kSlots; ++k) {
            if (watched == m_flags[static_cast<std::size_t>(k)] ||
                watched == m_names[static_cast<std::size_t>(k)]) {
                selectSlot(k + 1);
                return true;
            }
        }
    }
    return ModalWindow::eventFilter(watched, event);
}

}  // namespace quillon::gui
