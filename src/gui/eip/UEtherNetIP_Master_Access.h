#pragma once
#include <functional>

#include "core/eip/list_identity.h"
#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"
#include "gui/widgets/rule_table_window.h"

class QDialog;

namespace quillon::gui {

class IoAreaView;

// The scan list: the generic rule-table window over the ten connections of
// EtherNetIP_Master_Rules.xml, plus the EDS import, the data segment editor on a row's target
// configuration, and a picture of the byte ranges the enabled rows take in the input and output
// areas. The connection selection, the data segment editor and Browse Network are made by this
// window when it opens them.
class TFEtherNetIP_Master_Access final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFEtherNetIP_Master_Access)
  public:
    explicit TFEtherNetIP_Master_Access(AppContext& ctx, QWidget* parent = nullptr);
    ~TFEtherNetIP_Master_Access() override;

    void Set_Lang() override;

    // Import EDS: file dialog, connection selection, then the import into the first free row.
    void Btn_Import_EDSClick();
    // Browse Network: the browse dialog, then the chosen adapter's IP address and electronic
    // key into the first free row; when an EDS file of the EDS folder matches the adapter, the
    // offer to import its connections into that row.
    void Btn_Browse_NetworkClick();
    // Online Check: the enabled rows as they are in the grid now, read as the image compiler
    // reads them, checked against the adapters in a window of their own (run by execDialog);
    // a double-clicked result closes it and goes to that row.
    void Btn_Online_CheckClick();
    // Where and how long the Online Check asks (tests reach a responder on another port).
    quint16 onlineCheckPort = eip::kEipUdpPort;
    int onlineCheckTimeoutMs = 1000;

    // The scan list being edited (cells and ArrTargetConf).
    eip::ScanList& scanList() const;
    IoAreaView* ioAreaView() const { return m_ioView; }

    // Runs a modal helper window (made for this one use); tests replace it to answer without
    // exec().
    std::function<int(QDialog&)> execDialog;

    // Sizes of the gateway's areas, set on every opening.
    int Num_Byte_In = eip::kScanListAreaBytes;
    int Num_Byte_Out = eip::kScanListAreaBytes;

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    void afterLoad() override;
    void afterSave() override;
    void DblClickCell(int tableIndex, int gridRow, int gridColumn) override;
    void done(int result) override;

  private:
    void updateIoAreas();
    // The connection selection on `file`, then the import into `row` (0: the first free row).
    // Returns the row filled, 0 when nothing was imported.
    int importFromEds(const QString& file, int row);

    QAbstractButton* m_import = nullptr;
    QAbstractButton* m_browseButton = nullptr;
    QAbstractButton* m_onlineCheckButton = nullptr;
    IoAreaView* m_ioView = nullptr;
};

}  // namespace quillon::gui
