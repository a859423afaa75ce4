#pragma once
#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {

// The CAN frames the gateway sends (CAN_Send_Frames.xml): a rule table of 512 frames, sent on
// change and/or on a timer, each data byte taken from a position of the internal byte array.
// The OnCMD column is hidden and always "N".
class TFTransmitCAN final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFTransmitCAN)
  public:
    explicit TFTransmitCAN(AppContext& ctx, QWidget* parent = nullptr);

    // Positions offered for the data bytes: 0 .. MAX_Byte-1.
    int MAX_Byte;

  protected:
    void prepareTables() override;
};

}  // namespace quillon::gui
