#pragma once
#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {

// The KNX access table (KNX_SetAccess.xml): 1024 telegrams the gateway writes on the KNX bus,
// each with its addresses, service, triggers and place in the internal data array.
class TFKNXAccess final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFKNXAccess)
  public:
    explicit TFKNXAccess(AppContext& ctx, QWidget* parent = nullptr);

    // Size of the internal data array; the Position list offers 0 .. Max_Num_Byte-1.
    int Max_Num_Byte;

  protected:
    void prepareTables() override;
};

}  // namespace quillon::gui
