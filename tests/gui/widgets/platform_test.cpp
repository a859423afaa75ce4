#include <gtest/gtest.h>

#include <QCollator>

#include "gui/platform/decimal_separator.h"
#include "gui/platform/serial_ports.h"

namespace quillon::gui {
namespace {

TEST(Platform, DecimalSeparatorFollowsTheLocale) {
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::German, QLocale::Germany)), ',');
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::Italian, QLocale::Italy)), ',');
    // Separators other than '.' and ',' (e.g. the Arabic one) give ','.
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::Arabic, QLocale::Egypt)), ',');
}

TEST(Platform, SerialPortsAreDeviceNamesInNaturalOrder) {
    const QStringList ports = List_COM_Ports();
    QCollator collator;
    collator.setNumericMode(true);
    for (qsizetype i = 1; i < ports.size(); ++i)
        EXPECT_LT(collator.compare(ports[i - 1], ports[i]), 0) << ports[i].toStdString();
    for (const QString& p : ports)
        EXPECT_FALSE(p.contains(QLatin1Char('/')));
}

}  // namespace
}  // namespace quillon::gui
