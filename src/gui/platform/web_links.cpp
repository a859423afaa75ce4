/*
 * Builds the maker's web addresses on one https host taken from a build setting, and opens
 * addresses either through the desktop or through a replaceable handler.
 */
#include "gui/platform/web_links.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace quillon::gui {

namespace {
// A function-local static, so every call in the process shares one handler; it stays empty until
// setOpenWebAddressHandler stores one.
std::function<bool(const QUrl&)>& handler() {
    static std::function<bool(const QUrl&)> h;
    return h;
}

QUrl makerUrl(const QString& path) {
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    u.setHost(makerHost());
    u.setPath(path);
    return u;
}
}  // namespace

QString makerHost() {
    return QStringLiteral(QUILLON_WEB_HOST);
}

QUrl makerHomePage(const QString& swCode) {
    QUrl u = makerUrl(QStringLiteral("/HOME/default.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("frompg"), swCode);
    u.setQuery(q);
    return u;
}

QUrl makerDownloadPage(const QString& swCode) {
    QUrl u = makerUrl(QStringLiteral("/Home/download/download.asp"));
    QString code = swCode;
    // Only a leading "SW" is dropped: "SW31413" gives the fragment "HD31413", while "31413" is
    // kept whole and gives "HD31413" too.
    if (code.startsWith(QStringLiteral("SW")))
        code = code.mid(2);
    u.setFragment(QStringLiteral("HD") + code);
    return u;
}

bool openWebAddress(const QUrl& url) {
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void setOpenWebAddressHandler(std::function<bool(const QUrl&)> h) {
    handler() = std::move(h);
}

}  // namespace quillon::gui
