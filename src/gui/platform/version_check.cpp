/*
 * Asks the maker's version service over HTTPS whether a newer version exists for a software code,
 * and reports the result through the finished signal. start() sends one GET at a time under a
 * single deadline timer that aborts the reply; onFinished reads at most a bounded answer and
 * passes it to versionAnswerIsNewer. Check_Version runs the same path inside a local event loop
 * for callers that need a blocking result.
 */
#include "gui/platform/version_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <string>

#include "core/project/version_check.h"
#include "gui/platform/web_links.h"

namespace quillon::gui {

namespace {

// The answer is a short text; anything longer is not a version answer.
constexpr qint64 kMaxAnswerBytes = 4096;

QString fromView(std::string_view v) {
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

}  // namespace

QUrl versionServiceUrl(const QString& swCode) {
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    u.setHost(makerHost());
    u.setPath(fromView(project::kVersionServicePath));
    QUrlQuery q;
    q.addQueryItem(fromView(project::kVersionServiceQueryKey), swCode);
    u.setQuery(q);
    return u;
}

VersionCheck::VersionCheck(const QString& swCode, QObject* parent)
    : QObject(parent), m_deadline(new QTimer(this)), m_url(versionServiceUrl(swCode)) {
    m_deadline->setSingleShot(true);
    // An aborted reply finishes with an error, so onFinished still runs and reports with an empty
    // answer.
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

void VersionCheck::start() {
    // A start while a request is out is ignored, so one deadline governs one reply.
    if (m_reply)
        return;
    QNetworkRequest request(m_url);
    request.setRawHeader("Accept",
                         "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // Cookies are neither sent nor stored and the cache is bypassed, so each check asks the server
    // afresh.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!m_nam) {
        // Made on the first check: most runs never make one.
        m_nam = new QNetworkAccessManager(this);
        m_nam->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkReply* reply = m_nam->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        // Aborts as soon as more than the answer limit has arrived instead of buffering a long
        // body.
        if (reply->bytesAvailable() > kMaxAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    // The whole request, connection and a server that answers slowly included, has one limit.
    m_deadline->start(m_timeoutMs);
}

void VersionCheck::onFinished(QNetworkReply* reply) {
    reply->deleteLater();
    // Only the current reply is reported; the deleteLater above still frees any other.
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    m_deadline->stop();
    std::string answer;
    if (reply->error() == QNetworkReply::NoError) {
        // Reading one byte past the limit tells an over-long body apart from one of exactly 4096
        // bytes.
        const QByteArray body = reply->read(kMaxAnswerBytes + 1);
        if (body.size() <= kMaxAnswerBytes)
            answer = body.toStdString();
    }
    emit finished(project::versionAnswerIsNewer(answer));
}

bool VersionCheck::Check_Version() {
    bool newer = false;
    QEventLoop loop;
    const auto c = connect(this, &VersionCheck::finished, &loop, [&](bool n) {
        newer = n;
        loop.quit();
    });
    start();
    // Without a running request the loop is not entered, so the call cannot wait for a signal that
    // will never come.
    if (isRunning())
        loop.exec();
    // Disconnecting stops the lambda, which refers to the local loop and flag, from running after
    // return.
    disconnect(c);
    return newer;
}

}  // namespace quillon::gui
