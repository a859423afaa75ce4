/*
 * Checks three platform helpers: the decimal separator chosen for a locale, the order and form of
 * the serial port list, and the overwrite option of the save dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCollator>
#include <QFileDialog>
#include <QTimer>

#include "gui/platform/decimal_separator.h"
#include "gui/platform/serial_ports.h"
#include "gui/widgets/file_dialog.h"

namespace quillon::gui {
namespace {

TEST(Platform, DecimalSeparatorFollowsTheLocale) {
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::German, QLocale::Germany)), ',');
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::Italian, QLocale::Italy)), ',');
    // Separators other than '.' and ',' (e.g. the Arabic one) give ','.
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::Arabic, QLocale::Egypt)), ',');
}

// The list depends on the machine, so only its order and form are checked, not its contents.
TEST(Platform, SerialPortsAreDeviceNamesInNaturalOrder) {
    const QStringList ports = List_COM_Ports();
    QCollator collator;
    collator.setNumericMode(true);
    // Each pair is compared numerically, so port2 comes before port10; "strictly less" also rules
    // out duplicates.
    for (qsizetype i = 1; i < ports.size(); ++i)
        EXPECT_LT(collator.compare(ports[i - 1], ports[i]), 0) << ports[i].toStdString();
    // Bare device names, never paths.
    for (const QString& p : ports)
        EXPECT_FALSE(p.contains(QLatin1Char('/')));
}

// The generator steps ask their own overwrite question (text 1103); the dialog must not ask too.
TEST(Platform, SaveDialogLeavesTheOverwriteQuestionToTheProgram) {
    bool shown = false, dialogConfirms = true;
    // A zero-delay timer fires once the modal dialog's event loop runs; it records the dialog's
    // option and rejects it, so the call returns an empty name.
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialogConfirms = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
            dlg->reject();
        }
    });
    EXPECT_TRUE(FileDialog::getSaveFileName(nullptr, QStringLiteral("Save"), QDir::tempPath(),
                                            QStringLiteral("XML (*.xml)"))
                    .isEmpty());
    // ASSERT so that a dialog that never appeared is not taken for a pass.
    ASSERT_TRUE(shown);
    EXPECT_FALSE(dialogConfirms);
}

}  // namespace
}  // namespace quillon::gui
