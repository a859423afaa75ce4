#pragma once
#include <QString>
#include <optional>

#include "core/eip/eds_connections.h"
#include "gui/widgets/modal_window.h"

class QAbstractButton;
class QCheckBox;
class QTableWidget;
class QTimer;

namespace quillon::gui {

// The connection selection of the EDS import: lists the connections of EDS_FileName that
// decode, one per row; OK takes the selected row. When none decodes, the window tells the user
// (text 2315) and closes as cancelled.
class TFEtherNEtIP_EDS final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFEtherNEtIP_EDS)
  public:
    explicit TFEtherNEtIP_EDS(AppContext& ctx, QWidget* parent = nullptr);

    void Set_Lang() override;
    void FormShow() override;

    void Btn_OKClick();
    void Btn_CancelClick();

    // The file to read; set before showing the window.
    QString EDS_FileName;

    // What the last showing read.
    const eip::EdsConnections& connections() const { return m_eds; }
    const std::vector<eip::TConnData>& List_Conn() const { return m_eds.List_Conn; }
    const eip::EdsDeviceIdentity& device() const { return m_eds.device; }
    // The connection of the selected grid row, if any.
    std::optional<eip::TConnData> selectedConnection() const;

    QTableWidget* grid() const { return m_grid; }
    QTimer* closeTimer() const { return m_close; }
    // Whether the import fills Start, Num and Time Poll from the connection (remembered in the
    // settings; off by default).
    QCheckBox* fillCellsBox() const { return m_fillCells; }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    void showEvent(QShowEvent* event) override;

  private:
    void ShowDatainGrid();

    eip::EdsConnections m_eds;
    QTableWidget* m_grid = nullptr;
    QAbstractButton* m_ok = nullptr;
    QAbstractButton* m_cancel = nullptr;
    QCheckBox* m_fillCells = nullptr;
    QTimer* m_close = nullptr;
};

}  // namespace quillon::gui
