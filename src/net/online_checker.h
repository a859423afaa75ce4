#pragma once
// The online check of the scan list over TCP: one connection per row, all rows at once, each
// bounded by one timeout that covers its connect. Only the read-only messages of the core's
// row check are sent. Shared by the scan-list window and the command line; it runs on the Qt
// event loop and never blocks it.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "core/image/online_check.h"

namespace quillon::net {

class OnlineChecker final : public QObject {
    Q_OBJECT
  public:
    explicit OnlineChecker(QObject* parent = nullptr);
    ~OnlineChecker() override;

    // Checks `rows` against the devices at their addresses on `port`; `timeoutMs` (clamped to
    // 1..kOnlineCheckMaxTimeoutMs) bounds each row's whole exchange. The rows start from the
    // event loop; rowFinished() follows for each, then finished(). A running check is
    // cancelled first.
    void start(std::vector<image::CompiledRow> rows, quint16 port, int timeoutMs);
    // Ends the rows still running ("cancelled"); finished() follows.
    void cancel();
    bool isRunning() const { return m_running; }

    // One result per row, in the order given; valid for a row once it has finished.
    const std::vector<image::RowCheckResult>& results() const { return m_results; }

  signals:
    void rowFinished(int index);
    void finished();

  private:
    struct Runner;
    void launch();
    void received(std::size_t index);
    void endRow(std::size_t index, const QString& failure = {});

    std::vector<std::unique_ptr<Runner>> m_runners;
    std::vector<image::RowCheckResult> m_results;
    std::size_t m_open = 0;
    quint16 m_port = 0;
    int m_timeoutMs = image::kOnlineCheckDefaultTimeoutMs;
    bool m_running = false;
    unsigned m_generation = 0;
};

// The whole check, waiting on a local event loop (for the command line).
std::vector<image::RowCheckResult> checkAndWait(std::vector<image::CompiledRow> rows, quint16 port,
                                                int timeoutMs);

}  // namespace quillon::net
