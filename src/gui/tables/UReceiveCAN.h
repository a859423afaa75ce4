#pragma once
#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {

// The CAN frames the gateway receives (CAN_Rec_Frames.xml): a rule table of 512 frames, each
// data byte mapped onto a position of the internal byte array.
class TFReceiveCAN final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFReceiveCAN)
  public:
    explicit TFReceiveCAN(AppContext& ctx, QWidget* parent = nullptr);

    // Positions offered for the data bytes: 0 .. MAX_Byte-1.
    int MAX_Byte;

  protected:
    void prepareTables() override;
};

}  // namespace quillon::gui
