#pragma once
#include "gui/tables/canopen_table_window.h"

namespace quillon::gui {

// The objects of the gateway's own dictionary that other nodes read or write by SDO
// (SDO_Server_CANopen.xml), 500 of each, bound to the exchange array.
class TFSet_SDO_Server_Access final : public CanopenTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSet_SDO_Server_Access)
  public:
    explicit TFSet_SDO_Server_Access(AppContext& ctx, QWidget* parent = nullptr);

    // Each table's checks, then the pairs (Index, SubIndex) of both tables together.
    Status Controllo_dati() override;
};

}  // namespace quillon::gui
