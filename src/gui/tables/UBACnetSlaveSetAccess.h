#pragma once
#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {

// The BACnet object tables (BACnet_Slave_SetAccess.xml): the "BACnet in Read" and "BACnet in
// Write" pages, 2000 rows each, or 1000 when ParGen.xml lifts the description limit (read at
// every showing). Choosing a data type in the write table sets its Length; a double click on
// an Eng. Unit cell opens the unit picker.
class TFBACnetSlaveSetAccess final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFBACnetSlaveSetAccess)
  public:
    explicit TFBACnetSlaveSetAccess(AppContext& ctx, QWidget* parent = nullptr);

    // Both tables, then the used rows of both against the limit (texts::ErrorTooManyRequestsMax).

    bool Desc_Lenght() const { return m_descLimit; }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    void prepareTables() override;
    void DblClickCell(int tableIndex, int gridRow, int gridColumn) override;

  private:
    bool m_descLimit = false;
    bool m_settingLength = false;
};

// Representative data for the screenshot mode: writes a few read and write objects into the
// active configuration's BACnet_Slave_SetAccess.xml.
void writeSampleBacnet(const AppContext& ctx);

}  // namespace quillon::gui
