/*
 * Exercises TFParGen, the window that edits ParGen.xml, through its child widgets found by object
 * name. The tests cover the defaults and layout of its collapsible panels, typing rules for the
 * octet and station-name fields, the checks run on OK, and the saved element order. They also
 * check how each product variant picks and arranges its panels. Windows are built with the panel
 * list the main window composes at start-up, against a project folder per test. Message boxes are
 * answered through the queued-answer seam, whose recorded texts the tests inspect.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

#include "core/common/xml_file.h"
#include "gui/params/UParGen.h"
#include "gui/widgets/collapsible_panel.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;
using params::PanelId;

// The panels and captions the main window composes at start-up.
std::vector<params::PanelPlacement> startUpPanels(const AppContext& ctx) {
    // Builds the panel placements from the context's variant and texts, so the window under test
    // gets the same order and captions as at start-up.
    return params::Order_TAB_Panels(ctx.state.variant, ctx.texts);
}

class ParGenWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name carries the running test's name, so tests never share or overwrite one
        // another's ParGen.xml.
        m_dir = fs::temp_directory_path() /
                ("quillon_gui_pargen_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_ctx.state.SW_Code = "SW31413";
        m_ctx.state.Dir_Project = m_dir;
        MessageBox::clearShown();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void writeFile(const std::string& text) {
        std::ofstream(m_ctx.state.filePath(project::StepFile::ParGen), std::ios::binary) << text;
    }
    std::string readFile() const {
        return common::readWholeFile(m_ctx.state.filePath(project::StepFile::ParGen)).value();
    }

    // Looks a child up by object name, defaulting to QLineEdit; a missing child is reported as a
    // failure naming it, and the null is still returned.
    template <class T = QLineEdit>
    static T* find(const QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString text(const QWidget& w, const char* name) { return find(w, name)->text(); }

    fs::path m_dir;
    AppContext m_ctx;
};

TEST_F(ParGenWindow, DefaultsLayoutAndSaveInElementOrder) {
    TFParGen w(m_ctx, startUpPanels(m_ctx));
    w.FormShow();

    // Fields of a configuration without ParGen.xml.
    const std::pair<const char*, const char*> fields[] = {
        {"E_EtherNetIP_Master_IP1", "192"},
        {"E_EtherNetIP_Master_IP4", "5"},
        {"E_EtherNetIP_Master_SM3", "255"},
        {"E_EtherNetIP_Master_GAT4", "1"},
        {"E_EtherNetIP_Master_Port", "44818"},
        {"E_PROFINET_IP4", "6"},
        {"E_PROFINET_SM4", "0"},
        {"E_PROFINET_GAT1", "192"},
        {"E_PROFINET_TunnelPort", "34964"},
        {"E_PROFINET_NameStation", "devicename1"},
        {"E_PROFINET_NByte_In", "1438"},
        {"E_PROFINET_Diagnostic_Address", "0"},
    };
    // With no ParGen.xml in the folder, every field shows its built-in default.
    for (const auto& [name, value] : fields)
        EXPECT_EQ(text(w, name), QLatin1String(value)) << name;
    for (const char* box : {"CB_EtherNetIP_Master_GAT", "CB_PROFINET_GAT",
                            "CB_PROFINET_Create_Single_Module", "CB_PROFINET_En_Diagnostic"})
        EXPECT_FALSE(find<QCheckBox>(w, box)->isChecked()) << box;
    // Both port fields are present but not editable.
    EXPECT_FALSE(find(w, "E_PROFINET_TunnelPort")->isEnabled());
    EXPECT_FALSE(find(w, "E_EtherNetIP_Master_Port")->isEnabled());

    // Two panels, PROFINET above EtherNet/IP Master; the byte counts never show and the two
    // PROFINET boxes sit in their places.
    auto* pn = w.panel(PanelId::PROFINET);
    auto* eip = w.panel(PanelId::EtherNetIP_Master);
    EXPECT_EQ(pn->caption(), QStringLiteral("1. PROFINET"));
    EXPECT_EQ(eip->caption(), QStringLiteral("2. EtherNet/IP Master"));
    // isVisibleTo counts the panels the window would show, so the count works before the window
    // itself is shown.
    int shown = 0;
    for (CollapsiblePanel* p : w.panelStack()->panels())
        shown += p->isVisibleTo(&w);
    EXPECT_EQ(shown, 2);
    // The window is shown only now, because focus and the geometry checked below are settled only
    // for a visible window.
    w.show();
    EXPECT_EQ(w.focusWidget(), find(w, "E_PROFINET_IP1"));
    EXPECT_EQ(pn->y(), 0);
    EXPECT_EQ(eip->y(), pn->height());
    // Each panel is its header plus its content height plus two margins; the EtherNet/IP Master
    // panel stacks directly below PROFINET.
    EXPECT_EQ(pn->height(), CollapsiblePanel::kHeaderHeight + 178 + 21 + 12);
    EXPECT_EQ(eip->height(), CollapsiblePanel::kHeaderHeight + 93 + 21 + 12);
    // These widgets exist in the panel but stay hidden: the byte counts are not edited here, and
    // the station-name hint shows only for a refused name.
    for (const char* hidden : {"E_PROFINET_NByte_In", "L_PROFINET_NByte_Out",
                               "E_PROFINET_Diagnostic_Address", "L_PROFINET_NameStation_Hint"})
        EXPECT_FALSE(find<QWidget>(w, hidden)->isVisible()) << hidden;
    // With the hint hidden, the two PROFINET boxes take their upper places; a refused name moves
    // them down by 28 pixels, from 152 to 180.
    EXPECT_EQ(find<QCheckBox>(w, "CB_PROFINET_Create_Single_Module")->geometry().topLeft(),
              QPoint(14, 152));
    EXPECT_EQ(find<QCheckBox>(w, "CB_PROFINET_En_Diagnostic")->y(), 180);
    EXPECT_EQ(find(w, "E_PROFINET_IP3")->mapTo(pn->content(), QPoint(0, 0)), QPoint(313, 9));
    EXPECT_EQ(find(w, "E_PROFINET_NameStation")->geometry(), QRect(191, 121, 238, 21));
    // The width is fixed at 460; only the height follows a resize.
    EXPECT_EQ(w.width(), 460);
    w.resize(700, 500);
    EXPECT_EQ(w.width(), 460);
    EXPECT_EQ(w.height(), 500);

    // OK at once writes the defaults, element by element in the file's order.
    find<QAbstractButton>(w, "Btn_OK")->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    // Comments are parsed too, so the version comment written after the root element can be
    // checked as its next sibling.
    ASSERT_TRUE(doc.load_string(readFile().c_str(), pugi::parse_default | pugi::parse_comments));
    EXPECT_STREQ(doc.first_child().name(), "Par_Gen");
    EXPECT_STREQ(doc.first_child().next_sibling().value(), "SW_VERSION = 1.020");
    const char* const order[] = {"EtherNetIP_Master_IP1",
                                 "EtherNetIP_Master_IP2",
                                 "EtherNetIP_Master_IP3",
                                 "EtherNetIP_Master_IP4",
                                 "EtherNetIP_Master_SM1",
                                 "EtherNetIP_Master_SM2",
                                 "EtherNetIP_Master_SM3",
                                 "EtherNetIP_Master_SM4",
                                 "EtherNetIP_Master_GAT1",
                                 "EtherNetIP_Master_GAT2",
                                 "EtherNetIP_Master_GAT3",
                                 "EtherNetIP_Master_GAT4",
                                 "EtherNetIP_Master_EN_GAT",
                                 "EtherNetIP_Master_Port",
                                 "PROFINET_IP1",
                                 "PROFINET_IP2",
                                 "PROFINET_IP3",
                                 "PROFINET_IP4",
                                 "PROFINET_SM1",
                                 "PROFINET_SM2",
                                 "PROFINET_SM3",
                                 "PROFINET_SM4",
                                 "PROFINET_GAT1",
                                 "PROFINET_GAT2",
                                 "PROFINET_GAT3",
                                 "PROFINET_GAT4",
                                 "PROFINET_EN_GAT",
                                 "PROFINET_PORT",
                                 "PROFINET_NAME_STA",
                                 "PROFINET_NB_IN",
                                 "PROFINET_NB_OUT",
                                 "PROFINET_Create_Single_Module",
                                 "PROFINET_ENABLE_DIAGNOSTIC",
                                 "PROFINET_DIAGNOSTIC_ADDRESS"};
    // Parallel to order: each element's expected text, with both byte counts at 1438 and the flags
    // and diagnostic address written as 0.
    const char* const values[] = {"192",         "168",  "0",    "5", "255", "255", "255",
                                  "0",           "192",  "168",  "0", "1",   "0",   "44818",
                                  "192",         "168",  "0",    "6", "255", "255", "255",
                                  "0",           "192",  "168",  "0", "1",   "0",   "34964",
                                  "devicename1", "1438", "1438", "0", "0",   "0"};
    std::size_t i = 0;
    // Walks the root's children in document order and fails at once if there are more than order
    // lists.
    for (pugi::xml_node e : doc.first_child().children()) {
        ASSERT_LT(i, std::size(order));
        EXPECT_STREQ(e.name(), order[i]);
        EXPECT_STREQ(e.child_value(), values[i]) << order[i];
        ++i;
    }
    // Catches a file with fewer elements than order lists.
    EXPECT_EQ(i, std::size(order));
}

TEST_F(ParGenWindow, DotKeyWalksThePanelsOctetFields) {
    TFParGen w(m_ctx, startUpPanels(m_ctx));
    w.show();
    // Makes the window active, so that setFocus and key clicks move the application's focus
    // widget.
    QApplication::setActiveWindow(&w);
    for (const char* side : {"PROFINET", "EtherNetIP_Master"}) {
        const QString prefix = QStringLiteral("E_%1_").arg(QLatin1String(side));
        QStringList chain;
        // The chain is IP1 to IP4, SM1 to SM4 and GAT1 to GAT4, twelve fields per side, in the
        // order "." walks them.
        for (const char* group : {"IP", "SM", "GAT"})
            for (int n = 1; n <= 4; ++n)
                chain << prefix + QLatin1String(group) + QString::number(n);
        auto* first = w.findChild<QLineEdit*>(chain.front());
        first->setFocus();
        // Each "." goes to whatever holds the focus, so a step that fails to move the focus shows
        // up at the next comparison.
        for (int k = 1; k < chain.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), '.');
            EXPECT_EQ(QApplication::focusWidget()->objectName(), chain[k]) << side;
        }
        // In the last field "." is dropped and the focus stays.
        auto* last = w.findChild<QLineEdit*>(chain.back());
        // GAT4 ends the chain: there "." neither moves the focus nor enters the text.
        const QString before = last->text();
        QTest::keyClick(last, '.');
        EXPECT_EQ(QApplication::focusWidget(), last);
        EXPECT_EQ(last->text(), before);
        EXPECT_FALSE(before.contains(QLatin1Char('.')));
    }
    // Other keys are typed as usual (caught by the check on OK).
    auto* ip1 = find(w, "E_PROFINET_IP1");
    ip1->clear();
    ip1->setFocus();
    // Letters are not filtered while typing; "1a" stays until the check on OK refuses it.
    QTest::keyClicks(ip1, QStringLiteral("1a"));
    EXPECT_EQ(ip1->text(), QStringLiteral("1a"));
    // When the next field cannot take the focus, "." is dropped and the focus stays.
    auto* sm4 = find(w, "E_PROFINET_SM4");
    sm4->setFocus();
    // Disabling GAT1 leaves the field after SM4 unable to take the focus.
    find(w, "E_PROFINET_GAT1")->setEnabled(false);
    QTest::keyClick(sm4, '.');
    EXPECT_EQ(QApplication::focusWidget(), sm4);
}

TEST_F(ParGenWindow, NameOfStationTypingAndHint) {
    const std::string longName(40, 'x');
    // The file gives a 40-character name, an input count of 5000, a gateway flag written as
    // "true", port 1 and a gateway octet of 999. The checks below show which values the window
    // shows and which it carries to the save.
    writeFile("<Par_Gen><PROFINET_NAME_STA>" + longName +
              "</PROFINET_NAME_STA><PROFINET_NB_IN>5000</PROFINET_NB_IN>"
              "<PROFINET_EN_GAT>true</PROFINET_EN_GAT><PROFINET_PORT>1</PROFINET_PORT>"
              "<PROFINET_GAT1>999</PROFINET_GAT1></Par_Gen>");
    TFParGen w(m_ctx, startUpPanels(m_ctx));
    w.show();
    auto* name = find(w, "E_PROFINET_NameStation");
    auto* hint = find<QLabel>(w, "L_PROFINET_NameStation_Hint");
    // From the file: shown in full, not limited, and saved unchanged with the other carried
    // values.
    EXPECT_EQ(name->text(), QString::fromStdString(longName));
    // The tunnel port shows 34964 whatever PROFINET_PORT holds, and 34964 is also what gets saved.
    EXPECT_EQ(text(w, "E_PROFINET_TunnelPort"), QStringLiteral("34964"));
    // "true" is not read as checked, and on save the flag is written as 0.
    EXPECT_FALSE(find<QCheckBox>(w, "CB_PROFINET_GAT")->isChecked());
    // Longer than the device keeps: OK asks before saving it.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // The only question is about the long name; the other carried values raise no message.
    find<QAbstractButton>(w, "Btn_OK")->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("The name of station \"xxx")));
    EXPECT_TRUE(MessageBox::lastText().endsWith(QStringLiteral("Continue anyway?")));
    MessageBox::clearShown();
    const std::string saved = readFile();
    EXPECT_NE(saved.find("<PROFINET_NAME_STA>" + longName + "<"), std::string::npos);
    // With the gateway box off, the octet 999 is saved as read, and NB_IN keeps 5000.
    EXPECT_NE(saved.find("<PROFINET_NB_IN>5000<"), std::string::npos);
    EXPECT_NE(saved.find("<PROFINET_EN_GAT>0<"), std::string::npos);
    EXPECT_NE(saved.find("<PROFINET_GAT1>999<"), std::string::npos);
    EXPECT_NE(saved.find("<PROFINET_PORT>34964<"), std::string::npos);
    w.show();  // OK closed it; showing again reloads the saved file
    EXPECT_EQ(name->text(), QString::fromStdString(longName));

    // Typed letters become lower case; typing stops at 31 characters.
    name->setFocus();
    name->clear();
    // Letters typed into the name are lowered as they arrive.
    QTest::keyClicks(name, QStringLiteral("PLC-Hall"));
    EXPECT_EQ(name->text(), QStringLiteral("plc-hall"));
    EXPECT_FALSE(hint->isVisible());
    QTest::keyClicks(name, QString(40, QLatin1Char('A')));
    // Typing stops at 31 characters: the 8 of "plc-hall" plus 23 of the 40 letters typed.
    EXPECT_EQ(name->text().size(), 31);
    EXPECT_EQ(name->text(), QStringLiteral("plc-hall") + QString(23, QLatin1Char('a')));
    // Pasting follows the same rules.
    name->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Line-") + QString(40, QLatin1Char('B')));
    // A paste is lowered and cut the same way: the 5 characters of "line-" plus 26 letters make
    // 31.
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text(), QStringLiteral("line-") + QString(26, QLatin1Char('b')));

    // A name a PROFINET controller refuses gets a note under the field; the boxes move down
    // for it, and OK asks whether to keep it.
    auto* single = find<QCheckBox>(w, "CB_PROFINET_Create_Single_Module");
    name->clear();
    // The underscore makes a name the rules refuse, so the hint appears and pushes the
    // single-module box from 152 to 180.
    QTest::keyClicks(name, QStringLiteral("plc_1"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(hint->text().isEmpty());
    EXPECT_EQ(single->y(), 180);
    // Two backspaces leave "plc", which passes, so the hint goes and the box returns to 152.
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(single->y(), 152);
    // "plc-" ends in a hyphen and is refused again.
    QTest::keyClicks(name, QStringLiteral("-"));
    EXPECT_TRUE(hint->isVisible());
    // No to the question leaves the window open and the file as it was.
    MessageBox::setNextAnswer(QMessageBox::No);
    find<QAbstractButton>(w, "Btn_OK")->click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(readFile().find("<PROFINET_NAME_STA>plc-<"), std::string::npos);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    find<QAbstractButton>(w, "Btn_OK")->click();
    // Yes saves the refused name as typed.
    EXPECT_NE(readFile().find("<PROFINET_NAME_STA>plc-<"), std::string::npos);
}

TEST_F(ParGenWindow, FailedCheckOrBrokenFileWritesNothing) {
    TFParGen w(m_ctx, startUpPanels(m_ctx));
    w.show();
    find(w, "E_PROFINET_IP2")->setText(QStringLiteral("1a"));
    // The gateway octet is out of range but its box is off, so only the PROFINET octet is refused,
    // with text 463, and nothing is written.
    find(w, "E_EtherNetIP_Master_GAT3")->setText(QStringLiteral("999"));  // box unchecked
    find<QAbstractButton>(w, "Btn_OK")->click();
    EXPECT_EQ(MessageBox::lastText(), m_ctx.text(463));
    EXPECT_FALSE(fs::exists(m_ctx.state.filePath(project::StepFile::ParGen)));
    EXPECT_TRUE(w.isVisible());
    find<QCheckBox>(w, "CB_EtherNetIP_Master_GAT")->setChecked(true);
    find<QAbstractButton>(w, "Btn_OK")->click();
    // Once the box is checked, the last message is text 460, so the gateway octets are checked
    // only while their box is on.
    EXPECT_EQ(MessageBox::lastText(), m_ctx.text(460));
    // Edits OK did not save are dropped only on Yes.
    MessageBox::setNextAnswer(QMessageBox::No);
    // Closing with unsaved edits asks with text 1632; No keeps the window open.
    w.reject();
    EXPECT_EQ(MessageBox::lastText(), m_ctx.text(1632));
    EXPECT_TRUE(w.isVisible());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.reject();
    EXPECT_FALSE(w.isVisible());

    // A file that is not well-formed is reported with its line; the window does not open on
    // it, so OK cannot overwrite it.
    const std::string broken = "<Par_Gen>\n<PROFINET_IP1>1</PROFINET_IP1>\n<Oops>\n";
    // The third line opens an element that never closes, so the parser reports the file with a
    // line number.
    writeFile(broken);
    MessageBox::clearShown();
    w.show();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("ParGen.xml, line")));
    // QTRY_VERIFY processes events until the window is hidden, so a close queued after the report
    // is also seen.
    QTRY_VERIFY(!w.isVisible());
    EXPECT_EQ(readFile(), broken);
}

TEST_F(ParGenWindow, LanguageSwitchKeepsCaptionsAndVariantIsAValue) {
    TFParGen w(m_ctx, startUpPanels(m_ctx));
    // These texts are changed after construction and applied by Set_Lang. The label follows text
    // 426 and the tooltip text 428, while the caption keeps its start-up wording even though text
    // 425 changed.
    m_ctx.texts.set(425, "PN");
    m_ctx.texts.set(426, "Adresse IP");
    w.Set_Lang();
    EXPECT_EQ(w.panel(PanelId::PROFINET)->caption(), QStringLiteral("1. PROFINET"));
    EXPECT_EQ(find<QLabel>(w, "L_PROFINET_IP")->text(), QStringLiteral("Adresse IP"));
    EXPECT_EQ(find(w, "E_PROFINET_IP2")->toolTip(), m_ctx.text(428));

    // The variant is read from the context passed in, so a second context builds a different
    // window in the same process.
    AppContext other;
    other.state.variant = 31402;
    TFParGen snmp(other, startUpPanels(other));
    EXPECT_TRUE(snmp.panel(PanelId::SNMP_Agent)->isVisibleTo(&snmp));
    EXPECT_FALSE(snmp.panel(PanelId::PROFINET)->isVisibleTo(&snmp));
    EXPECT_EQ(snmp.panel(PanelId::SNMP_Agent)->caption(), QStringLiteral("1. SNMP Agent"));
}

TEST_F(ParGenWindow, WheelScrollsTheStackAndHeaderFolds) {
    TFParGen w(m_ctx, startUpPanels(m_ctx));
    w.show();
    // A small height makes the panel stack scroll, which the next assertion requires.
    w.resize(460, 330);
    QApplication::processEvents();
    QScrollBar* bar = w.panelStack()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Over a field inside the stack: the stack scrolls by the wheel-scroll lines.
    QWidget* over = find(w, "E_PROFINET_IP1");
    const QPoint pos(5, 5);
    // One wheel notch down, delivered to a field inside the stack rather than to the stack itself.
    QWheelEvent down(QPointF(pos), QPointF(over->mapToGlobal(pos)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &down);
    // The expected offset is the platform's wheel-scroll lines times the stack's line step, capped
    // at the scroll range.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), QApplication::wheelScrollLines() *
                                                         CollapsiblePanelStack::kLineStep));
    QWheelEvent up(QPointF(pos), QPointF(over->mapToGlobal(pos)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &up);
    EXPECT_EQ(bar->value(), 0);

    // Folding the PROFINET panel by its header leaves only the header.
    CollapsiblePanel* pn = w.panel(PanelId::PROFINET);
    // A header click toggles the panel between folded, at header height only, and expanded.
    pn->header()->click();
    EXPECT_FALSE(pn->isExpanded());
    EXPECT_EQ(pn->height(), CollapsiblePanel::kHeaderHeight);
    pn->header()->click();
    EXPECT_TRUE(pn->isExpanded());
}

}  // namespace
}  // namespace quillon::gui

namespace quillon::gui {
namespace {

// Every variant's window shows its own panel captioned "1. ..." at the top and the
// EtherNet/IP Master panel below it; each panel is as high as its arrangement says.
TEST(ParGenVariants, EveryVariantShowsItsTwoPanels) {
    // Each known variant gets a fresh context and window built from its code.
    for (const params::VariantInfo& v : params::variantInfos()) {
        AppContext ctx;
        ctx.state.variant = v.code;
        TFParGen w(ctx, startUpPanels(ctx));
        w.show();
        QApplication::processEvents();
        std::vector<CollapsiblePanel*> shown;
        for (CollapsiblePanel* p : w.panelStack()->panels())
            if (p->isVisibleTo(&w))
                shown.push_back(p);
        ASSERT_EQ(shown.size(), 2u) << v.code;
        // Panels are sorted by y, so the first one is the one at the top of the stack.
        std::sort(shown.begin(), shown.end(),
                  [](CollapsiblePanel* a, CollapsiblePanel* b) { return a->y() < b->y(); });
        EXPECT_EQ(shown[0], w.panel(v.firstPanel)) << v.code;
        EXPECT_EQ(shown[0]->caption(), QStringLiteral("1. ") + ctx.text(v.captionText));
        EXPECT_EQ(shown[1]->caption(), QStringLiteral("2. EtherNet/IP Master"));
        EXPECT_EQ(shown[0]->y(), 0);
        EXPECT_EQ(shown[1]->y(), shown[0]->height());
        // The shown content height equals the panel's arrangement computed with default inputs.
        EXPECT_EQ(shown[0]->contentHeight(), params::arrangePanel(v.firstPanel, {}).contentHeight)
            << v.code;
    }
}

// The controls that re-arrange a panel, as the user works them, and the values they store.
TEST(ParGenVariants, RearrangingControlsAndStorage) {
    // One folder is shared by the variant windows below, so the last check sees the file the
    // BACnet window saved.
    const fs::path dir = fs::temp_directory_path() / "quillon_gui_pargen_variants";
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppContext ctx;
    ctx.state.Dir_Project = dir;

    ctx.state.variant = 31427;
    TFParGen mqtt(ctx, startUpPanels(ctx));
    mqtt.show();
    auto* will = mqtt.findChild<QCheckBox*>(QStringLiteral("CB_MQTT_WillFlag"));
    auto* user = mqtt.findChild<QLineEdit*>(QStringLiteral("E_MQTT_Username"));
    auto* topic = mqtt.findChild<QLabel*>(QStringLiteral("L_MQTT_WillTopic"));
    ASSERT_TRUE(will && user && topic);
    EXPECT_FALSE(will->isChecked());
    EXPECT_FALSE(topic->isVisible());
    // While hidden, the will topic label's y is the username field's y plus 3.
    EXPECT_EQ(user->y() + 3, topic->y());
    const int small = mqtt.panel(PanelId::MQTT)->height();
    will->click();
    EXPECT_TRUE(topic->isVisible());
    // Checking the will flag adds four rows of kRowPitch each; unchecking restores the height.
    EXPECT_EQ(mqtt.panel(PanelId::MQTT)->height(), small + 4 * params::kRowPitch);
    will->click();
    EXPECT_EQ(mqtt.panel(PanelId::MQTT)->height(), small);

    ctx.state.variant = 31402;
    TFParGen snmp(ctx, startUpPanels(ctx));
    snmp.show();
    auto* v3 = snmp.findChild<QCheckBox*>(QStringLiteral("CB_SNMP_Agent_Version3"));
    auto* level = snmp.findChild<QComboBox*>(QStringLiteral("CB_SNMP_Agent_SecurityLevel"));
    auto* privacy = snmp.findChild<QComboBox*>(QStringLiteral("CB_SNMP_Agent_PrivacyMode"));
    ASSERT_TRUE(v3 && level && privacy);
    EXPECT_FALSE(level->isVisible());
    v3->click();
    EXPECT_TRUE(level->isVisible());
    // Security level index 2 is the one that shows the privacy mode.
    level->setCurrentIndex(2);
    EXPECT_TRUE(privacy->isVisible());
    // The panel height then ends 12 pixels below the privacy combo, plus the header.
    EXPECT_EQ(snmp.panel(PanelId::SNMP_Agent)->height(),
              CollapsiblePanel::kHeaderHeight + privacy->y() + privacy->height() + 12);

    // BACnet MS/TP: stored as item 1 with the device instance; a bad MAC is reported by its
    // text and nothing is written.
    ctx.state.variant = 31423;
    TFParGen bacnet(ctx, startUpPanels(ctx));
    bacnet.show();
    auto* type = bacnet.findChild<QComboBox*>(QStringLiteral("CB_BACnet_Slave_Type"));
    ASSERT_TRUE(type);
    // Type index 1 hides the IP fields and moves the baud rate combo to the second label row, less
    // 3 pixels.
    type->setCurrentIndex(1);
    EXPECT_FALSE(bacnet.findChild<QWidget*>(QStringLiteral("E_BACnet_Slave_IP1"))->isVisible());
    EXPECT_EQ(bacnet.findChild<QComboBox*>(QStringLiteral("CB_BACnet_Slave_Baudrate"))->y(),
              params::kFirstLabelY + params::kRowPitch - 3);
    bacnet.findChild<QLineEdit*>(QStringLiteral("E_BACnet_Slave_MAC"))
        ->setText(QStringLiteral("200"));
    MessageBox::clearShown();
    bacnet.findChild<QAbstractButton*>(QStringLiteral("Btn_OK"))->click();
    // MAC 200 is refused with text 667 alone, and no ParGen.xml is created.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{ctx.text(667)});
    EXPECT_FALSE(fs::exists(ctx.state.filePath(project::StepFile::ParGen)));
    bacnet.findChild<QLineEdit*>(QStringLiteral("E_BACnet_Slave_MAC"))
        ->setText(QStringLiteral("5"));
    bacnet.findChild<QLineEdit*>(QStringLiteral("E_BACnet_Slave_DeviceInstance"))
        ->setText(QStringLiteral("99"));
    bacnet.findChild<QAbstractButton*>(QStringLiteral("Btn_OK"))->click();
    const std::string saved =
        common::readWholeFile(ctx.state.filePath(project::StepFile::ParGen)).value();
    EXPECT_NE(saved.find("<BACnet_Type>1</BACnet_Type>"), std::string::npos);
    EXPECT_NE(saved.find("<BACnet_Ser_DEV_IDE>99</BACnet_Ser_DEV_IDE>"), std::string::npos);

    // Opened by the PROFINET build and saved: the BACnet elements stay.
    ctx.state.variant = 31413;
    // The PROFINET window loads the file the BACnet window saved, and saving it unchanged rewrites
    // it byte for byte, BACnet elements included.
    TFParGen pn(ctx, startUpPanels(ctx));
    pn.show();
    pn.findChild<QAbstractButton*>(QStringLiteral("Btn_OK"))->click();
    EXPECT_EQ(common::readWholeFile(ctx.state.filePath(project::StepFile::ParGen)).value(), saved);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillon::gui
