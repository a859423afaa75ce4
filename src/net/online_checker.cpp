/*
 * Runs the core's row check for every scan-list row at once. Each Runner holds one TCP socket, one
 * single-shot timer, a receive buffer and an ended flag. start resets the state and defers launch
 * to the event loop. Socket and timer signals route by row index into received and endRow. endRow
 * is where a row ends: it stores the result, emits rowFinished, and emits finished once the open
 * count reaches zero.
 */
#include "net/online_checker.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <span>

#include "core/eip/wire_bytes.h"
#include "net/identity_browser.h"

namespace quillon::net {

struct OnlineChecker::Runner {
    explicit Runner(image::CompiledRow row) : check(std::move(row)) {}
    image::RowCheck check;
    QTcpSocket* socket = nullptr;
    QTimer* timer = nullptr;
    QByteArray buffer;
    bool ended = false;
};

namespace {

void write(QTcpSocket* socket, const std::vector<std::uint8_t>& bytes) {
    socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

}  // namespace

OnlineChecker::OnlineChecker(QObject* parent) : QObject(parent) {}

OnlineChecker::~OnlineChecker() {
    // Member destruction removes m_runners before QObject deletes the child sockets. Cutting their
    // signals keeps a late disconnected or error signal from reaching endRow on runners that are
    // already gone.
    for (auto& r : m_runners)
        if (r->socket)
            r->socket->disconnect(this);
}

void OnlineChecker::start(std::vector<image::CompiledRow> rows, quint16 port, int timeoutMs) {
    // cancel ends the open rows and emits finished for the old run before anything is cleared.
    if (m_running)
        cancel();
    // Sockets of rows that already ended were only told to disconnect, so every old one is aborted
    // here and freed later.
    for (auto& r : m_runners)
        if (r->socket) {
            r->socket->disconnect(this);
            r->socket->abort();
            r->socket->deleteLater();
        }
    m_runners.clear();
    m_results.clear();
    for (auto& row : rows) {
        m_runners.push_back(std::make_unique<Runner>(std::move(row)));
        m_results.push_back(m_runners.back()->check.result());
    }
    m_port = port;
    m_timeoutMs = std::clamp(timeoutMs, 1, image::kOnlineCheckMaxTimeoutMs);
    m_open = m_runners.size();
    m_running = true;
    // Two starts in one event-loop turn raise the generation to 1 and then 2. The first queued
    // lambda sees 1 != 2 and launches nothing.
    const unsigned generation = ++m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation)
            launch();
    });
}

void OnlineChecker::launch() {
    // With no rows nothing would ever call endRow, so finished is emitted here instead.
    if (m_runners.empty()) {
        m_running = false;
        emit finished();
        return;
    }
    for (std::size_t i = 0; i < m_runners.size(); ++i) {
        Runner& r = *m_runners[i];
        // A cancel before the launch ends rows that never get a socket.
        if (r.ended)
            continue;
        // A check that is already done gets no socket and ends without a failure text.
        if (r.check.done()) {  // an address no device can have
            endRow(i);
            continue;
        }
        const std::uint32_t address = eip::addressOfOctets(r.check.result().row.ip);
        if (!destinationAllowed(address)) {
            endRow(i, QStringLiteral("%1: this build sends only to 127.0.0.0/8")
                          .arg(QString::fromStdString(r.check.result().ip)));
            continue;
        }
        r.timer = new QTimer(this);
        r.timer->setSingleShot(true);
        connect(r.timer, &QTimer::timeout, this, [this, i] {
            endRow(i, QStringLiteral("no answer within %1 ms").arg(m_timeoutMs));
        });
        r.socket = new QTcpSocket(this);
        connect(r.socket, &QTcpSocket::connected, this, [this, i] {
            Runner& x = *m_runners[i];
            write(x.socket, x.check.start());
        });
        connect(r.socket, &QTcpSocket::readyRead, this, [this, i] { received(i); });
        connect(r.socket, &QTcpSocket::errorOccurred, this,
                [this, i] { endRow(i, m_runners[i]->socket->errorString()); });
        connect(r.socket, &QTcpSocket::disconnected, this,
                [this, i] { endRow(i, QStringLiteral("connection closed by the device")); });
        // The timer starts before the connect, so one timeout bounds the whole exchange.
        r.timer->start(m_timeoutMs);
        r.socket->connectToHost(QHostAddress(address), m_port);
    }
}

void OnlineChecker::received(std::size_t index) {
    Runner& r = *m_runners[index];
    if (r.ended)
        return;
    // TCP may split or merge frames, so bytes accumulate and whole frames are taken off the front.
    r.buffer.append(r.socket->readAll());
    while (!r.ended) {
        // The span is rebuilt on each pass because removing bytes from the buffer invalidates it.
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(r.buffer.constData()),
                                     static_cast<std::size_t>(r.buffer.size()));
        const auto size = eip::encapsulationFrameSize(bytes);
        // Example: a frame of 40 bytes with only 28 buffered waits for more data.
        if (!size || *size > bytes.size())
            return;
        const auto next = r.check.reply(bytes.first(*size));
        r.buffer.remove(0, static_cast<qsizetype>(*size));
        if (next)
            write(r.socket, *next);
        // endRow sets ended, which stops the loop and leaves any later frames unread.
        if (r.check.done())
            endRow(index);
    }
}

void OnlineChecker::endRow(std::size_t index, const QString& failure) {
    Runner& r = *m_runners[index];
    // Guards against a second end, for example when the timer and an error both fire.
    if (r.ended)
        return;
    r.ended = true;
    // An empty failure means the check finished on its own terms.
    if (!failure.isEmpty())
        r.check.fail(failure.toStdString());
    if (r.timer)
        r.timer->stop();
    if (r.socket) {
        // Cutting the signals first keeps disconnectFromHost from calling back into this row.
        r.socket->disconnect(this);
        // The closing message, when the check has one, is sent only over a live connection and is
        // flushed before the close.
        if (const auto bye = r.check.closing();
            bye && r.socket->state() == QAbstractSocket::ConnectedState) {
            write(r.socket, *bye);
            r.socket->flush();
        }
        r.socket->disconnectFromHost();
    }
    m_results[index] = r.check.result();
    emit rowFinished(static_cast<int>(index));
    if (--m_open == 0 && m_running) {
        m_running = false;
        emit finished();
    }
}

void OnlineChecker::cancel() {
    if (!m_running)
        return;
    // endRow skips rows that already ended, so only open ones record "cancelled".
    for (std::size_t i = 0; i < m_runners.size(); ++i)
        endRow(i, QStringLiteral("cancelled"));
}

std::vector<image::RowCheckResult> checkAndWait(std::vector<image::CompiledRow> rows, quint16 port,
                                                int timeoutMs) {
    OnlineChecker checker;
    QEventLoop loop;
    QObject::connect(&checker, &OnlineChecker::finished, &loop, &QEventLoop::quit);
    checker.start(std::move(rows), port, timeoutMs);
    // Every row ends through its timer at the latest, or at launch when there are none, so exec
    // returns.
    loop.exec();
    return checker.results();
}

}  // namespace quillon::net
