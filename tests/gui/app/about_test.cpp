/*
 * Tests the about window: fixed labels built from the device identity, the window size, that its
 * texts ignore the language table, and that clicking the logo or the web address opens the home
 * page through a replaceable handler. Labels are found by object name, so renaming a widget breaks
 * the lookup.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QUrl>

#include "core/project/device_identity.h"
#include "gui/app/UAbout.h"
#include "gui/platform/web_links.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace quillon::gui {
namespace {

TEST(About, FixedTextsAndLinks) {
    AppContext ctx;
    project::setDeviceIdentity(ctx.state, 31413);
    TFAbout w(ctx, nullptr);
    w.FormShow();
    // Returns an empty string when the label is missing. The comparisons that follow then fail
    // with a readable message instead of dereferencing null.
    auto text = [&](const char* name) {
        auto* l = w.findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    };
    EXPECT_EQ(text("Label1"), QStringLiteral("Software Quillon "));
    EXPECT_EQ(text("Label2"), QStringLiteral("EtherNet/IP Master / PROFINET - Converter"));
    EXPECT_EQ(text("Label9"), QStringLiteral("SW31413"));
    EXPECT_EQ(text("Label10"), QStringLiteral("1.020"));
    EXPECT_EQ(text("Label12"), QStringLiteral("MN31413"));
    EXPECT_EQ(w.size(), QSize(425, 148));

    // The texts do not follow the language.
    ctx.texts.set(300, "Opzioni");
    // Changing SW_Desc and showing the window again proves that Label2 is refilled from the state
    // on each FormShow call.
    ctx.state.SW_Desc = "Other";
    w.FormShow();
    EXPECT_EQ(text("Label2"), QStringLiteral("Other"));
    EXPECT_EQ(text("Label6"), QStringLiteral("Software Code : "));

    // The logo and the web address open the home page; nothing else happens.
    QList<QUrl> opened;
    // The handler replaces the real open-address call, so clicks are only recorded. It is cleared
    // right after the clicks so it does not outlive the captured list.
    setOpenWebAddressHandler([&](const QUrl& u) {
        opened << u;
        return true;
    });
    for (const char* name : {"Image2", "Label4"})
        QTest::mouseClick(w.findChild<QWidget*>(QLatin1String(name)), Qt::LeftButton);
    setOpenWebAddressHandler(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], makerHomePage(QStringLiteral("SW31413")));
    EXPECT_EQ(opened[0].path(), QStringLiteral("/HOME/default.asp"));
    EXPECT_EQ(opened[0].query(), QStringLiteral("frompg=SW31413"));
    // The web address stays inside the window.
    const QWidget* addr = w.findChild<QWidget*>(QStringLiteral("Label4"));
    // Maps the label's top-right corner into window coordinates; its x must not exceed the
    // window's width.
    EXPECT_LE(addr->mapTo(&w, QPoint(addr->width(), 0)).x(), w.width());
}

}  // namespace
}  // namespace quillon::gui
