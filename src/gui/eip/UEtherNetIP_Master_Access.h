#pragma once
#include <functional>

#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"
#include "gui/widgets/rule_table_window.h"

class QDialog;

namespace quillon::gui {

class IoAreaView;
class TFBrowseNetwork;
class TFEtherNEtIP_EDS;
class TFEtherNetIP_Data_Seg;

// The scan list: the generic rule-table window over the ten connections of
// EtherNetIP_Master_Rules.xml, plus the EDS import, the data segment editor on a row's target
// configuration, and a picture of the byte ranges the enabled rows take in the input and output
// areas.
class TFEtherNetIP_Master_Access final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFEtherNetIP_Master_Access)
  public:
    explicit TFEtherNetIP_Master_Access(AppContext& ctx, QWidget* parent = nullptr);
    ~TFEtherNetIP_Master_Access() override;

    // The connection selection and the data segment editor are created after this window and
    // owned with every other window; they are handed over once they exist, before any showing.
    void setHelperWindows(TFEtherNEtIP_EDS* eds, TFEtherNetIP_Data_Seg* dataSeg);
    void setBrowseWindow(TFBrowseNetwork* browse) { m_browse = browse; }

    void Set_Lang() override;

    // Import EDS: file dialog, connection selection, then the import into the first free row.
    void Btn_Import_EDSClick();
    // Browse Network: the browse dialog, then the chosen adapter's IP address and electronic
    // key into the first free row; when an EDS file of the EDS folder matches the adapter, the
    // offer to import its connections into that row.
    void Btn_Browse_NetworkClick();

    // The scan list being edited (cells and ArrTargetConf).
    eip::ScanList& scanList() const;
    IoAreaView* ioAreaView() const { return m_ioView; }

    // Runs a modal helper window; tests replace it to answer without exec().
    std::function<int(QDialog&)> execDialog;

    // Sizes of the gateway's areas, set on every opening.
    int Num_Byte_In = eip::kScanListAreaBytes;
    int Num_Byte_Out = eip::kScanListAreaBytes;

  protected:
    void buildControls() override;
    void afterLoad() override;
    void afterSave() override;
    void DblClickCell(int tableIndex, int gridRow, int gridColumn) override;
    void done(int result) override;

  private:
    TFEtherNEtIP_EDS& edsWindow();
    TFEtherNetIP_Data_Seg& dataSegWindow();
    void updateIoAreas();
    // The connection selection on `file`, then the import into `row` (0: the first free row).
    // Returns the row filled, 0 when nothing was imported.
    int importFromEds(const QString& file, int row);

    TFEtherNEtIP_EDS* m_eds = nullptr;
    TFEtherNetIP_Data_Seg* m_dataSeg = nullptr;
    TFBrowseNetwork* m_browse = nullptr;
    QAbstractButton* m_import = nullptr;
    QAbstractButton* m_browseButton = nullptr;
    IoAreaView* m_ioView = nullptr;
    QString m_lastEdsFolder;
};

}  // namespace quillon::gui
