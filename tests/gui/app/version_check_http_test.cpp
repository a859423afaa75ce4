#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>

#include "gui/platform/version_check.h"
#include "local_http_server.h"

namespace quillon::gui {
namespace {

using test::LocalHttpServer;

// Runs one check against url and returns its answer; the event loop keeps running meanwhile.
bool checkAgainst(const QUrl& url, int timeoutMs = VersionCheck::kTimeoutMs) {
    VersionCheck check(QStringLiteral("SW31413"));
    check.setServiceUrl(url);
    check.setTimeout(timeoutMs);
    // Check_Version returns only after an answer, a failure or the time-out.
    return check.Check_Version();
}

TEST(VersionCheckHttp, AnswersOfTheService) {
    struct Case {
        const char* what;
        QByteArray response;
        bool newer;
    };
    // Only a successful HTTP status with a full "VER. x.xxx" body reporting a higher version gives
    // true. In these cases 1.030 counts as newer and 1.020 does not. An error status gives false
    // even when its body holds 9.999, and so does an oversized body.
    const Case cases[] = {
        {"newer version", LocalHttpServer::ok("VER. 1.030\r\n"), true},
        {"same version", LocalHttpServer::ok("VER. 1.020"), false},
        {"no version known", LocalHttpServer::ok("ver. 0.000"), false},
        {"too short", LocalHttpServer::ok("VER. 1.0"), false},
        {"HTTP error", "HTTP/1.0 404 Not Found\r\nContent-Length: 10\r\n\r\nVER. 9.999", false},
        {"server error", "HTTP/1.0 500 Internal Server Error\r\n\r\nVER. 9.999", false},
        {"oversized answer", LocalHttpServer::ok("VER. 9.999" + QByteArray(100000, ' ')), false},
    };
    for (const Case& c : cases) {
        LocalHttpServer server(c.response);
        EXPECT_EQ(checkAgainst(server.url()), c.newer) << c.what;
    }
}

TEST(VersionCheckHttp, RequestCarriesPathQueryAndHeaders) {
    LocalHttpServer server(LocalHttpServer::ok("VER. 1.030"));
    ASSERT_TRUE(checkAgainst(server.url()));
    const QByteArray& r = server.request();
    // The nomesw query carries the name given to the constructor.
    EXPECT_TRUE(r.startsWith("GET /home/download/GetversionSW.asp?nomesw=SW31413 HTTP/1."))
        << r.constData();
    EXPECT_TRUE(
        r.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
    EXPECT_TRUE(r.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
    EXPECT_FALSE(r.contains("Cookie:"));
}

TEST(VersionCheckHttp, NoServerAndSilentServerCountAsNoNewerVersion) {
    // A port nobody listens on: take a free one and close it again.
    QUrl closed;
    {
        QTcpServer probe;
        // Port 0 makes the system pick a free port, which is closed again at the end of this
        // block, so the connection is refused.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closed = QUrl(QStringLiteral("http://127.0.0.1:%1/home/download/GetversionSW.asp")
                          .arg(probe.serverPort()));
    }
    EXPECT_FALSE(checkAgainst(closed));

    // A server that accepts and never answers: the check gives up at its time-out.
    LocalHttpServer silent(LocalHttpServer::ok("VER. 9.999"), /*answer=*/false);
    QElapsedTimer t;
    t.start();
    // The 300 ms time-out passed in, not a longer default, ends the wait well inside the 5 s
    // bound.
    EXPECT_FALSE(checkAgainst(silent.url(), 300));
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(VersionCheckHttp, StartDoesNotBlockAndReportsOnce) {
    LocalHttpServer server(LocalHttpServer::ok("VER. 1.030"));
    VersionCheck check(QStringLiteral("SW31413"));
    check.setServiceUrl(server.url());
    QSignalSpy spy(&check, &VersionCheck::finished);
    check.start();
    // The second start makes no new request. The spy later sees a single signal.
    check.start();  // joins the running request
    EXPECT_TRUE(check.isRunning());
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(spy.wait(5000));
    // Lets any second, queued emission arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(check.isRunning());
}

TEST(VersionCheckHttp, ServiceAddressOnTheMakersHost) {
    const QUrl u = versionServiceUrl(QStringLiteral("SW31413"));
    EXPECT_EQ(u.host(), QStringLiteral(QUILLON_WEB_HOST));
    EXPECT_EQ(u.path(), QStringLiteral("/home/download/GetversionSW.asp"));
    EXPECT_EQ(u.query(), QStringLiteral("nomesw=SW31413"));
}

}  // namespace
}  // namespace quillon::gui
