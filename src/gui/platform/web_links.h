#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace quillon::gui {

// The host of the maker's web pages and version service (a build setting, QUILLON_WEB_HOST).
QString makerHost();
// The maker's home page: "/HOME/default.asp?frompg=<SW_Code>".
QUrl makerHomePage(const QString& swCode);
// The maker's download page: "/Home/download/download.asp#HD<variant>" (SW_Code "SW31413"
// gives the fragment "HD31413").
QUrl makerDownloadPage(const QString& swCode);

// Opens a web address or a local file in the program the desktop gives it ("open", shown
// normally). Returns whether one was found; callers that open a file they made say so when not.
bool openWebAddress(const QUrl& url);
// Test seam: while a handler is set, openWebAddress hands the address to it instead and returns
// its answer.
void setOpenWebAddressHandler(std::function<bool(const QUrl&)> handler);

}  // namespace quillon::gui
