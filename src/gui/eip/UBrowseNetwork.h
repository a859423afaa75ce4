#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "core/eip/list_identity.h"
#include "gui/widgets/modal_window.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QTimer;

namespace quillon::net {
class IdentityBrowser;
}

namespace quillon::gui {

// Browse Network of the scan list: asks the network which EtherNet/IP adapters are there
// (ListIdentity) and lets the user pick one. Nothing is sent until Search is pressed; the
// address proposed is the subnet broadcast of the EtherNet/IP side in ParGen.xml. OK takes the
// selected adapter. The EDS folder chosen here is matched against the adapters found.
class TFBrowseNetwork final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFBrowseNetwork)
  public:
    explicit TFBrowseNetwork(AppContext& ctx, QWidget* parent = nullptr);
    ~TFBrowseNetwork() override;

    void Set_Lang() override;
    void FormShow() override;

    void Btn_SearchClick();
    void Btn_EDS_FolderClick();
    void Btn_OKClick();

    // The adapter of the selected row, if any.
    std::optional<eip::FoundAdapter> selectedAdapter() const;
    const std::vector<eip::FoundAdapter>& adapters() const { return m_adapters; }

    // Shows these adapters as if they had answered, sending nothing (screenshot mode).
    void showCannedAdapters(const std::vector<eip::FoundAdapter>& adapters);

    // How long a search listens, in milliseconds.
    int timeoutMs = eip::kBrowseDefaultTimeoutMs;

    QLineEdit* addressEdit() const { return m_address; }
    QTableWidget* grid() const { return m_grid; }
    net::IdentityBrowser* browser() const { return m_browser; }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    void done(int result) override;

  private:
    void addRow(const eip::FoundAdapter& adapter);
    void searchFinished();
    void showFolder();

    net::IdentityBrowser* m_browser = nullptr;
    std::vector<eip::FoundAdapter> m_adapters;
    QLabel* m_addressLabel = nullptr;
    QLineEdit* m_address = nullptr;
    QAbstractButton* m_search = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QTableWidget* m_grid = nullptr;
    QAbstractButton* m_folderButton = nullptr;
    QLabel* m_folder = nullptr;
    QAbstractButton* m_ok = nullptr;
    QAbstractButton* m_cancel = nullptr;
    QTimer* m_tick = nullptr;
    qint64 m_started = 0;
};

}  // namespace quillon::gui
