#pragma once
// Online Check of the scan list: the enabled rows checked against the adapters at their
// addresses, read-only, with progress, Cancel, and one line of results per row. A double click
// on a result closes the window with that row chosen (Accepted); Close rejects. A check still
// running ends when the window closes.
#include <QDialog>
#include <vector>

#include "core/image/online_check.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace quillon::net {
class OnlineChecker;
}

namespace quillon::gui {

struct AppContext;

class TFOnlineCheck final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFOnlineCheck)
  public:
    explicit TFOnlineCheck(AppContext& ctx, QWidget* parent = nullptr);
    ~TFOnlineCheck() override;

    // Starts checking `rows` (the rows as the image compiler reads them); a check still
    // running is cancelled first.
    void start(std::vector<image::CompiledRow> rows, quint16 port, int timeoutMs);
    void cancel();
    bool isRunning() const;

    QTableWidget* grid() const { return m_grid; }
    QLabel* summary() const { return m_summary; }
    QProgressBar* progress() const { return m_progress; }
    QPushButton* cancelButton() const { return m_cancel; }
    net::OnlineChecker* checker() const { return m_checker; }
    // The scan-list row (1..10) of the double-clicked result; 0 when none.
    int chosenRow() const { return m_chosenRow; }

    void done(int result) override;

  signals:
    // The check is over (finished or cancelled).
    void checkFinished();

  private:
    void rowFinished(int index);
    void allFinished();

    AppContext& m_ctx;
    net::OnlineChecker* m_checker;
    QLabel* m_promise;
    QLabel* m_summary;
    QProgressBar* m_progress;
    QTableWidget* m_grid;
    QPushButton* m_cancel;
    QPushButton* m_close;
    int m_chosenRow = 0;
};

}  // namespace quillon::gui
