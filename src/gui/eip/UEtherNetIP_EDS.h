#pragma once
#include <QString>
#include <array>
#include <optional>

#include "core/eip/eds_connections.h"
#include "core/eip/eds_diagnostics.h"
#include "gui/widgets/modal_window.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace quillon::gui {

// The connection selection of the EDS import: lists the connections of EDS_FileName that
// decode, one per row, with the sizes and RPI the import can fill; OK takes the selected row.
// When none decodes, the window tells the user (texts::ErrorNoValidConnectionFound, the file's
// first error with its line and column, every finding under Details) and closes as cancelled. A
// file read with warnings gets a notice above the grid that lists them on request.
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
    // What the diagnosing pass found in the file of the last showing.
    const eip::EdsDiagnosis& diagnosis() const { return m_diagnosis; }
    // The warnings notice (hidden when the file has none) and its button.
    QWidget* warningsNotice() const { return m_notice; }
    QPushButton* warningsButton() const { return m_showWarnings; }
    void showWarnings();
    // Tells the user, over `parent`, that the import refuses the file or the chosen connection:
    // `message`, then the file's first error with its line and column; every finding of the
    // file under Details.
    void showRefusal(QWidget* parent, const QString& message) const;

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    void showEvent(QShowEvent* event) override;

  private:
    void ShowDatainGrid();

    eip::EdsConnections m_eds;
    // Size O > T, Size T > O and RPI (ms) of each connection, as the import would fill them.
    std::vector<std::array<QString, 3>> m_stated;
    eip::EdsDiagnosis m_diagnosis;
    QWidget* m_notice = nullptr;
    QLabel* m_noticeText = nullptr;
    QPushButton* m_showWarnings = nullptr;
    QLabel* m_fillNote = nullptr;
    QTableWidget* m_grid = nullptr;
    QAbstractButton* m_ok = nullptr;
    QAbstractButton* m_cancel = nullptr;
    QCheckBox* m_fillCells = nullptr;
    QTimer* m_close = nullptr;
};

}  // namespace quillon::gui
