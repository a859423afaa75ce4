/*
 * Sends one ListIdentity request from an unconnected UDP socket and collects replies until a
 * single-shot timer calls stop. Replies are parsed into m_results as they arrive, and each new
 * adapter is announced by its index. The socket pointer doubles as the running flag. stop emits
 * finished, but a restart drops the old browse without emitting it. browseAndWait runs the same
 * cycle inside a local event loop.
 */
#include "net/identity_browser.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <span>

namespace quillon::net {

bool destinationAllowed(std::uint32_t address) {
#ifdef QUILLON_NET_LOOPBACK_ONLY
    // In loopback-only builds the decision goes to eip::isLoopbackAddress; other builds accept any
    // address.
    return eip::isLoopbackAddress(address);
#else
    (void)address;
    return true;
#endif
}

IdentityBrowser::IdentityBrowser(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &IdentityBrowser::stop);
}

IdentityBrowser::~IdentityBrowser() = default;

bool IdentityBrowser::isRunning() const {
    return m_socket != nullptr;
}

bool IdentityBrowser::start(const eip::BrowseTarget& target, int timeoutMs) {
    // Signals are cut first so that no late reply reaches the new browse. deleteLater keeps the
    // socket alive in case this call comes from one of its own slots.
    if (m_socket) {
        m_timer->stop();
        m_socket->disconnect(this);
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_results = {};
    m_error.clear();
    // A refused destination fails before any socket exists, so nothing is sent.
    if (!destinationAllowed(target.address)) {
        m_error = QStringLiteral("%1: this build sends only to 127.0.0.0/8")
                      .arg(QString::fromStdString(target.addressText()));
        return false;
    }
    auto* socket = new QUdpSocket(this);
    // Not connected to the target: a broadcast is answered from many addresses.
#ifdef QUILLON_NET_LOOPBACK_ONLY
    const QHostAddress local = QHostAddress::LocalHost;
#else
    const QHostAddress local = QHostAddress::AnyIPv4;
#endif
    // Port 0 lets the system pick a free source port, and replies come back to it.
    if (!socket->bind(local, 0)) {
        m_error = socket->errorString();
        delete socket;
        return false;
    }
    const std::vector<std::uint8_t> request = eip::encodeListIdentityRequest(timeoutMs);
    const qint64 written = socket->writeDatagram(reinterpret_cast<const char*>(request.data()),
                                                 static_cast<qint64>(request.size()),
                                                 QHostAddress(target.address), target.port);
    // A short write counts as a failure. The socket can be deleted at once because none of its
    // signals is connected yet.
    if (written != static_cast<qint64>(request.size())) {
        m_error = socket->errorString();
        delete socket;
        return false;
    }
    m_socket = socket;
    connect(m_socket, &QUdpSocket::readyRead, this, &IdentityBrowser::readReplies);
    // Example: 0 or a negative value becomes 1 ms, and anything above kBrowseMaxTimeoutMs is cut
    // to it. The request itself carried the unclamped timeoutMs.
    m_timer->start(std::clamp(timeoutMs, 1, eip::kBrowseMaxTimeoutMs));
    return true;
}

void IdentityBrowser::readReplies() {
    // m_socket is tested on every pass because a slot on adapterFound may stop the browse, which
    // clears it.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram();
        if (!d.isValid())
            continue;
        const QByteArray bytes = d.data();
        bool ok = false;
        const quint32 v4 = d.senderAddress().toIPv4Address(&ok);
        const std::string source =
            ok ? eip::dottedAddress(v4) : d.senderAddress().toString().toStdString();
        const auto index = m_results.addDatagram(
            source, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())));
        // addDatagram returns an index only when the reply adds an adapter.
        if (index)
            emit adapterFound(static_cast<int>(*index));
    }
}

void IdentityBrowser::stop() {
    // Stopping twice, or before any start, emits no extra finished.
    if (!m_socket)
        return;
    m_timer->stop();
    readReplies();  // what arrived before the end still counts
    m_socket->disconnect(this);
    m_socket->deleteLater();
    m_socket = nullptr;
    emit finished();
}

BrowseOutcome browseAndWait(const eip::BrowseTarget& target, int timeoutMs) {
    BrowseOutcome out;
    IdentityBrowser browser;
    QEventLoop loop;
    QObject::connect(&browser, &IdentityBrowser::finished, &loop, &QEventLoop::quit);
    out.sent = browser.start(target, timeoutMs);
    // finished never follows a failed start, so running the loop here would never return.
    if (!out.sent) {
        out.error = browser.errorString();
        return out;
    }
    loop.exec();
    out.results = browser.results();
    return out;
}

}  // namespace quillon::net
