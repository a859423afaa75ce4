#pragma once
#include <optional>
#include <string>

#include "core/common/rule_table.h"
#include "gui/widgets/rule_table_window.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::gui {

// What the CANopen table windows (PDO, SDO client, SDO server) share on top of the rule-table
// window: two tables on tab pages, the first bound to the exchange array the gateway fills
// (PROFINET_NByte_IN), the second to the one it sends from (PROFINET_NByte_OUT); both sizes are
// set on every showing and offered as the address columns' items (the checks of the file's
// descriptor read the same sizes).
class CanopenTableWindow : public RuleTableWindow {
    Q_OBJECT
  public:
    // `setup` gives texts, file and tabs.
    CanopenTableWindow(AppContext& ctx, RuleTableWindowSetup setup, QWidget* parent);

    int PROFINET_NByte_IN;
    int PROFINET_NByte_OUT;

  protected:
    void prepareTables() override;
};

}  // namespace quillon::gui
