#pragma once
// Finding the EtherNet/IP adapters on a network: one ListIdentity request over UDP, then every
// reply until a timeout. Shared by the scan-list window and the command line; it runs on the
// Qt event loop and never blocks it.
#include <QObject>
#include <QString>

#include "core/eip/list_identity.h"

class QUdpSocket;
class QTimer;

namespace quillon::net {

// Whether this build may send to `address` (host order). Builds with tests send only to
// 127.0.0.0/8, so that no test can reach another machine by mistake.
bool destinationAllowed(std::uint32_t address);

class IdentityBrowser final : public QObject {
    Q_OBJECT
  public:
    explicit IdentityBrowser(QObject* parent = nullptr);
    ~IdentityBrowser() override;

    // Sends the request to `target` (a unicast or broadcast address) and listens for
    // `timeoutMs` (clamped to 1..kBrowseMaxTimeoutMs). False, with errorString(), when the
    // request could not be sent (then finished() is not emitted). A running browse is stopped
    // and its results dropped.
    bool start(const eip::BrowseTarget& target, int timeoutMs);
    // Stops listening now; finished() follows.
    void stop();
    bool isRunning() const;

    const eip::BrowseResults& results() const { return m_results; }
    const QString& errorString() const { return m_error; }

  signals:
    // A new adapter, at results().adapters()[index].
    void adapterFound(int index);
    void finished();

  private:
    void readReplies();

    QUdpSocket* m_socket = nullptr;
    QTimer* m_timer;
    eip::BrowseResults m_results;
    QString m_error;
};

// The whole browse, waiting on a local event loop (for the command line).
struct BrowseOutcome {
    bool sent = false;
    QString error;
    eip::BrowseResults results;
};
BrowseOutcome browseAndWait(const eip::BrowseTarget& target, int timeoutMs);

}  // namespace quillon::net
