#pragma once
#include "gui/tables/canopen_table_window.h"

namespace quillon::gui {

// The CANopen PDOs the gateway receives and transmits (PDO_CANopen.xml): two tables of 30 PDOs,
// each data byte bound to a position of the exchange array.
class TFSet_PDO_Access final : public CanopenTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSet_PDO_Access)
  public:
    explicit TFSet_PDO_Access(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace quillon::gui
