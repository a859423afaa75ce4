#pragma once
#include "gui/tables/canopen_table_window.h"

namespace quillon::gui {

// The SDO requests the gateway sends as client (SDO_Client_CANopen.xml): reads into and writes from
// the exchange array, 256 of each.
class TFSet_SDO_Client_Access final : public CanopenTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSet_SDO_Client_Access)
  public:
    explicit TFSet_SDO_Client_Access(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace quillon::gui
