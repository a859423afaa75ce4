#pragma once
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace quillon::gui {

// The address of the maker's version service for a software code:
// "/home/download/GetversionSW.asp?nomesw=<code>" on the maker's host.
QUrl versionServiceUrl(const QString& swCode);

// Check_Version: one HTTP GET to the version service, answered through the core's rules.
// The request never blocks the event loop; it gives up after the time-out, and any failure
// (no connection, an HTTP error, a time-out, an answer that is no version) counts as no newer
// version, without a message.
class VersionCheck final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionCheck)
  public:
    static constexpr int kTimeoutMs = 10000;

    explicit VersionCheck(const QString& swCode, QObject* parent = nullptr);

    // Where the request goes (tests point it at a local server).
    void setServiceUrl(const QUrl& url) { m_url = url; }
    QUrl serviceUrl() const { return m_url; }
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // Starts a request; finished() follows once, from the event loop. While one is running,
    // its answer serves this call too.
    void start();
    bool isRunning() const { return !m_reply.isNull(); }

    // For callers that need the answer in hand: starts the request and waits for it in a
    // local event loop, so the windows stay responsive; true when a newer version exists.
    bool Check_Version();

  signals:
    void finished(bool newer);

  private:
    void onFinished(QNetworkReply* reply);

    QNetworkAccessManager* m_nam = nullptr;
    QTimer* m_deadline;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    int m_timeoutMs = kTimeoutMs;
};

}  // namespace quillon::gui
