// The EDS import as the scan list window runs it: the connection selection (what the import
// fills, the file's findings) and the data segment editor.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/eip/eds_import.h"
#include "gui/eip/UEtherNetIP_Data_Seg.h"
#include "gui/eip/UEtherNetIP_EDS.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "scan_list_fixture.h"

namespace fs = std::filesystem;

namespace quillon::gui {
namespace {

using namespace quillon::eip;

const QString kAdapter = kAdapterEds;

// A file the import accepts, with one tolerated fault (a bad number read as 0, line 7).
constexpr const char* kMeter = R"([Device]
        VendCode = 7;
        ProdType = 12;
        ProdCode = 3;
        MajRev = 2;
        ProdName = "Flow ""meter""";
        MinRev = 1x;
[Params]
        Param1 = 0,,,0x0000,0xC7,2,"Rate","l/min","Flow rate at the outlet",0,500,100,,,,,,,,;
        Param2 = 0,,,0x0000,0xC4,4,"Limit","","",-10,10,-5,,,,,,,,;
[Assembly]
        Assem100 = "In","",4,0x0000,,,32,;
        Assem150 = "Config","",,0x0000,,,16,Param1,32,Param2;
[Connection Manager]
        Connection1 =
                0x04010002,0x44640405,
                10000,,Assem100,
                20000,6,Assem101,
                ,,
                6,Assem150,
                "Exclusive, Owner",
                "The ""main"" connection",
                "20 04 24 96 2C 64 2C 65";
)";

// A file the import refuses: its only connection has a path that cannot be decoded, and the
// string on line 3 is not closed (the refusal is told at the section, line 4).
constexpr const char* kRefused = R"([Device]
        VendCode = 7;
        ProdName = "Broken;
[Connection Manager]
        Connection1 = 0x04010002,0x44640405,,8,,,8,,,,,,"A","","zz";
)";

class EdsImportWindows : public ScanListFolderTest {
  protected:
    EdsImportWindows() : ScanListFolderTest("eds_import_gui_") {}

    QString write(const char* name, const char* text) {
        const fs::path p = m_dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return QString::fromStdString(p.string());
    }
};

TEST_F(EdsImportWindows, RefusedFileShowsItsFirstErrorAndEveryFinding) {
    TFEtherNEtIP_EDS eds(ctx);
    eds.EDS_FileName = write("refused.eds", kRefused);
    eds.FormShow();
    ASSERT_TRUE(eds.closeTimer()->isActive());
    QTest::qWait(50);
    EXPECT_EQ(eds.result(), QDialog::Rejected);
    const QString text = MessageBox::lastText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error!! No Valid Connection found\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("The first error is at line 4, column 1: ")))
        << text.toStdString();
    const QStringList details = MessageBox::lastDetails().split(QLatin1Char('\n'));
    ASSERT_EQ(details.size(), static_cast<qsizetype>(eds.diagnosis().diagnostics.size()));
    EXPECT_TRUE(details.contains(QStringLiteral(
        "Line 3: warning: The string that begins here has no closing double quote; reading "
        "goes on at the next line.")))
        << MessageBox::lastDetails().toStdString();
    EXPECT_TRUE(details.filter(QStringLiteral("Line 4: error: ")).size() == 1);
}

TEST_F(EdsImportWindows, RefusedConnectionShowsTheFindingsAndKeepsTheRow) {
    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    w.execDialog = [](QDialog& d) {
        auto* eds = qobject_cast<TFEtherNEtIP_EDS*>(&d);
        eds->FormShow();
        eds->grid()->selectRow(2);  // its assembly names a parameter the file lacks
        return int(QDialog::Accepted);
    };
    FileDialog::setNextFileName(kAdapter);
    w.Btn_Import_EDSClick();
    const QString text = MessageBox::lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("Param9")));
    EXPECT_TRUE(text.contains(QStringLiteral("The first error is at line 45, column 45: ")))
        << text.toStdString();
    EXPECT_TRUE(MessageBox::lastDetails().contains(QStringLiteral("Line 45: error: ")));
    EXPECT_EQ(w.scanList().cell(1, kColConnPointOT), "151");
}

TEST_F(EdsImportWindows, SelectionShowsSizesUnquotedTextsAndTheWarnings) {
    TFEtherNEtIP_EDS eds(ctx);
    eds.EDS_FileName = write("meter.eds", kMeter);
    eds.FormShow();
    ASSERT_EQ(eds.grid()->rowCount(), 1);
    auto cell = [&](int c) { return eds.grid()->item(0, c)->text(); };
    EXPECT_EQ(cell(1), QStringLiteral("Exclusive, Owner"));
    EXPECT_EQ(cell(2), QStringLiteral("The \"main\" connection"));
    // Size O > T from the format assembly (the size field is empty), T > O as stated, RPI in ms.
    EXPECT_EQ(cell(3), QStringLiteral("4"));
    EXPECT_EQ(cell(4), QStringLiteral("6"));
    EXPECT_EQ(cell(5), QStringLiteral("10"));
    EXPECT_EQ(cell(6), QStringLiteral("150"));

    EXPECT_FALSE(eds.warningsNotice()->isHidden());
    const int warnings = eds.diagnosis().warnings;
    ASSERT_GE(warnings, 1);
    EXPECT_EQ(eds.warningsNotice()->findChild<QLabel*>(QStringLiteral("L_Warnings"))->text(),
              QStringLiteral("Warnings in this file: %1 (the import can use it).").arg(warnings));
    eds.warningsButton()->click();
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Findings in meter.eds")));
    EXPECT_TRUE(MessageBox::lastDetails().contains(QStringLiteral("Line 7: warning: ")))
        << MessageBox::lastDetails().toStdString();

    // A file without findings shows no notice.
    std::string clean = kMeter;
    clean.replace(clean.find("1x;"), 3, "1;");
    eds.EDS_FileName = write("clean.eds", clean.c_str());
    eds.FormShow();
    EXPECT_EQ(eds.diagnosis().warnings, 0) << MessageBox::lastDetails().toStdString();
    EXPECT_TRUE(eds.warningsNotice()->isHidden());
}

TEST_F(EdsImportWindows, PrefillTicksWhatTheImportFilledAndNamesTheRow) {
    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    int connection = 0;
    w.execDialog = [&connection](QDialog& d) {
        if (auto* eds = qobject_cast<TFEtherNEtIP_EDS*>(&d)) {
            eds->FormShow();
            eds->fillCellsBox()->setChecked(true);
            eds->grid()->selectRow(connection);
            eds->Btn_OKClick();
            return eds->result();
        }
        return int(QDialog::Rejected);
    };
    const QString meter = write("meter.eds", kMeter);
    // Row 1 is free but has a Mnemonic of the user's: it stays.
    w.scanList().setCell(1, kColMnemonic, "Pump");
    w.scanList().setCell(1, kColEnableKey, "N");
    w.scanList().setCell(1, kColEnableDataSegment, "N");
    FileDialog::setNextFileName(meter);
    w.Btn_Import_EDSClick();
    const ScanList& t = w.scanList();
    EXPECT_EQ(t.cell(1, kColMnemonic), "Pump");
    EXPECT_EQ(t.cell(1, kColEnableKey), "Y");
    EXPECT_EQ(t.cell(1, kColEnableDataSegment), "Y");
    EXPECT_EQ(t.cell(1, kColNumOutput), "4");
    EXPECT_EQ(t.cell(1, kColNumInput), "6");
    EXPECT_EQ(t.cell(1, kColTimePoll), "10");

    // A connection without a configuration: the data segment box is left alone; an empty
    // Mnemonic takes the product name.
    connection = 1;
    w.scanList().setCell(2, kColEnableDataSegment, "N");
    FileDialog::setNextFileName(kAdapter);
    w.Btn_Import_EDSClick();
    EXPECT_EQ(t.cell(2, kColMnemonic), "Valve bank");
    EXPECT_EQ(t.cell(2, kColEnableKey), "Y");
    EXPECT_EQ(t.cell(2, kColEnableDataSegment), "N");

    // Without the box, nothing of this.
    ctx.state.EDS_Fill_Cells = false;
    w.execDialog = [](QDialog& d) {
        auto* eds = qobject_cast<TFEtherNEtIP_EDS*>(&d);
        eds->FormShow();
        eds->grid()->selectRow(0);
        return int(QDialog::Accepted);
    };
    w.scanList().setCell(3, kColEnableKey, "N");
    FileDialog::setNextFileName(meter);
    w.Btn_Import_EDSClick();
    EXPECT_EQ(t.cell(3, kColMnemonic), "");
    EXPECT_EQ(t.cell(3, kColEnableKey), "N");
    EXPECT_EQ(t.cell(3, kColNumOutput), "");
}

// The editor over a configuration read from an EDS: type names, units and help, marks on
// every value that cannot be stored, filter and reset.
TEST_F(EdsImportWindows, DataSegmentEditor) {
    TTargetConfig tc;
    tc.FileName = ss(write("meter.eds", kMeter));
    tc.Size = "6";
    tc.Format = "Assem150";
    ASSERT_FALSE(DecodeTargetConf(tc, '.'));
    TTC_ParamObj odd;  // a type code that names no elementary type
    odd.DataType = 250;
    odd.DataSizeByte = 1;
    odd.Max = 9;
    odd.Name = "Odd";
    tc.ListParamObject.push_back(odd);

    TFEtherNetIP_Data_Seg ed(ctx);
    ed.numberFormat = {".", ","};
    ed.TC = tc;
    ed.FormShow();
    QTableWidget* g = ed.grid();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("UINT"));
    EXPECT_EQ(g->item(1, 3)->text(), QStringLiteral("DINT"));
    EXPECT_EQ(g->item(2, 3)->text(), QStringLiteral("250"));
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("l/min"));
    EXPECT_EQ(ed.helpLabel()->text(), QStringLiteral("Flow rate at the outlet"));

    // Marked at every key in the open editor, then in the cell, and all of them on OK.
    ed.show();
    g->setCurrentCell(0, 4);
    g->editItem(g->item(0, 4));
    auto* line = g->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("501"));
    EXPECT_TRUE(line->styleSheet().contains(TFEtherNetIP_Data_Seg::kBadValueColour.name()));
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_TRUE(line->styleSheet().isEmpty());
    QTest::keyClick(line, Qt::Key_Escape);
    ed.hide();
    g->item(0, 4)->setText(QStringLiteral("900"));
    EXPECT_EQ(g->item(0, 4)->background().color(), TFEtherNetIP_Data_Seg::kBadValueColour);
    EXPECT_TRUE(g->item(0, 4)->toolTip().contains(QStringLiteral("between 0 and 500")));
    g->item(1, 4)->setText(QStringLiteral("x"));
    g->item(2, 4)->setText(QStringLiteral("3"));
    EXPECT_EQ(g->item(2, 4)->background().color(), TFEtherNetIP_Data_Seg::kValueColour);
    ed.filterBox()->setText(QStringLiteral("rAt"));
    EXPECT_FALSE(g->isRowHidden(0));
    EXPECT_TRUE(g->isRowHidden(1));
    EXPECT_FALSE(ed.Check_Value());
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("2 values cannot be stored")));
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("Param Number 1.")));
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("Param Number 2.")));
    EXPECT_FALSE(g->isRowHidden(1));  // the filter is cleared so every mark shows
    EXPECT_EQ(g->item(1, 4)->background().color(), TFEtherNetIP_Data_Seg::kBadValueColour);

    ed.resetToDefault(0);
    EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("100"));
    EXPECT_EQ(g->item(0, 4)->background().color(), TFEtherNetIP_Data_Seg::kValueColour);
    ed.resetAllToDefaults();
    EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("-5"));
    EXPECT_EQ(g->item(2, 4)->text(), QStringLiteral("0"));
    ASSERT_TRUE(ed.Check_Value());
    EXPECT_EQ(ed.TC.ListParamObject[0].Value, 100);
    EXPECT_EQ(ed.TC.ListParamObject[1].Value, -5);
}

}  // namespace
}  // namespace quillon::gui
