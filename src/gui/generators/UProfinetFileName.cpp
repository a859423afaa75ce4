/*
 * Builds the modal window that composes the GSDML file name from three parts: a fixed first part,
 * a middle part the user types, and a last part carrying a date. The constructor pins the date to
 * the program's start day, makes the controls, and then fills every caption through Set_Lang. The
 * user field is preset from the context's run memory and written back to it on each edit. OK
 * checks the user part with gsdmlUserPartProblem. On a problem it shows the message and stays
 * open; otherwise it stores the composed name for Name_File_XML and accepts.
 */
#include "gui/generators/UProfinetFileName.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

// The day the program started, or today for a window made without the program's start-up.
generators::CalendarDate startDay(const AppContext& ctx) {
    // An invalid start date, meaning the context never set one, falls back to today, so the last
    // part always carries a real date.
    const QDate d = ctx.memory.startDate.isValid() ? ctx.memory.startDate : QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

// Only the name and position are set here; the text comes later from the caller, Set_Lang or
// setDate.
QLabel* makeLabel(QWidget* parent, const char* name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    return l;
}

FlatButton* makeButton(QWidget* parent, const char* name, FlatButton::Glyph glyph, int x, int y) {
    FlatButton* b = FlatButton::dialogButton(parent, name, glyph);
    b->move(x, y);
    return b;
}

}  // namespace

// m_date is set in the initialiser, so the setDate call inside buildControls fills the last part
// from the start day. Set_Lang must follow buildControls because it writes into the controls made
// there.
TFProfinetFileName::TFProfinetFileName(AppContext& ctx, QWidget* parent)
    : ModalWindow(ctx, parent), m_date(startDay(ctx)) {
    setObjectName(QStringLiteral("FProfinetFileName"));
    buildControls();
    Set_Lang();
}

void TFProfinetFileName::buildControls() {
    // The window has a fixed size, and every control below is placed at absolute coordinates
    // within it.
    setFixedSize(540, 205);
    QWidget* b = body();
    m_heading = makeLabel(b, "L_Sel_XML_Name", 16, 8);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_fix1Caption = makeLabel(b, "L_Fix1_Caption", 16, 32);
    m_userCaption = makeLabel(b, "L_User_Caption", 226, 32);
    m_fix2Caption = makeLabel(b, "L_Fix2_Caption", 424, 32);
    m_fix1 = makeLabel(b, "L_XML_Fix1", 16, 53);
    m_fix1->setText(
        QString::fromUtf8(generators::kGsdmlFixedFirstPart.data(),
                          static_cast<qsizetype>(generators::kGsdmlFixedFirstPart.size())));
    // Labels are placed with move() and get no size, so adjustSize makes each one as wide as its
    // text.
    m_fix1->adjustSize();
    m_user = new QLineEdit(b);
    m_user->setObjectName(QStringLiteral("E_XML_User"));
    m_user->setGeometry(226, 49, 190, 22);
    m_fix2 = makeLabel(b, "L_XML_Fix2", 424, 53);
    m_ok = makeButton(b, "Btn_OK", FlatButton::Glyph::Ok, 16, 90);
    m_cancel = makeButton(b, "Btn_Cancel", FlatButton::Glyph::Cancel, 134, 90);
    connect(m_ok, &QAbstractButton::clicked, this, &TFProfinetFileName::Btn_OKClick);
    connect(m_user, &QLineEdit::returnPressed, this, &TFProfinetFileName::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Fills the last fixed label from the date just set in the initialiser.
    setDate(m_date);
    // The preset is written before textChanged is connected, so loading it does not write the same
    // text back to memory.
    m_user->setText(m_ctx.memory.gsdmlUserPart);
    // Kept for the next use, whichever way the window closes.
    connect(m_user, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ctx.memory.gsdmlUserPart = text; });
}

void TFProfinetFileName::setDate(const generators::CalendarDate& date) {
    m_date = date;
    // Only the last label is redone. A name already composed by OK keeps the date it was composed
    // with until OK runs again.
    m_fix2->setText(qs(generators::gsdmlFixedLastPart(date)));
    m_fix2->adjustSize();
}

void TFProfinetFileName::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::ProfinetXmlFileName));
    titleBand()->setDescription(m_ctx.text(texts::CreateProfinetXmlGsdFile));
    m_heading->setText(m_ctx.text(texts::SelectProfinetXmlFileName));
    m_fix1Caption->setText(m_ctx.text(texts::GsdmlFixedPart));
    m_userCaption->setText(m_ctx.text(texts::UserPart));
    m_fix2Caption->setText(m_ctx.text(texts::GsdmlFixedPart2));
    // Each caption is resized after its text changes, so a longer translation is not clipped.
    for (QLabel* l : {m_heading, m_fix1Caption, m_userCaption, m_fix2Caption})
        l->adjustSize();
    m_ok->setText(m_ctx.text(texts::GsdmlOk));
    m_ok->setToolTip(m_ctx.text(texts::ConfirmAndSaveGsdmlFile));
    m_cancel->setText(m_ctx.text(texts::GsdmlCancel));
    m_cancel->setToolTip(m_ctx.text(texts::ExitWithoutSaveGsdmlFile));
    m_user->setToolTip(m_ctx.text(texts::InsertHereUserPartOf));
}

// Selecting the whole kept user part lets the user replace it simply by typing.
void TFProfinetFileName::FormShow() {
    m_user->setFocus();
    m_user->selectAll();
}

// Pressing Return in the user field runs this same path, check included.
void TFProfinetFileName::Btn_OKClick() {
    const std::string userPart = ss(m_user->text());
    if (const auto problem = generators::gsdmlUserPartProblem(userPart, m_ctx.texts)) {
        MessageBox::error(this, qs(*problem));
        return;
    }
    // The name is composed from the checked user part and the date held in m_date.
    m_nameFileXml = qs(generators::composeGsdmlFileName(userPart, m_date));
    accept();
}

}  // namespace quillon::gui
