#pragma once
#include "gui/tables/UTopicTemplate.h"
#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {

// The MQTT topic tables (MQTT_Set_Topic.xml): a publish and a subscribe page of 1024 topics
// each. Hidden columns are kept as read. A double click on a Template cell opens the
// template editor.
class TFMQTT_Set_Topic final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFMQTT_Set_Topic)
  public:
    explicit TFMQTT_Set_Topic(AppContext& ctx, QWidget* parent = nullptr);

    // A double click on a cell of table 0 (publish) or 1 (subscribe): on a Template cell, the
    // template editor; on OK the cell takes the edited template.
    void ACG_MQTT_DblClickCell(int tableIndex, int gridRow, int gridColumn);

    // Set on every opening and handed to the template editor.
    WorkingMode Working_Mode = WorkingMode::Opened;

  protected:
    void prepareTables() override;
    void DblClickCell(int tableIndex, int gridRow, int gridColumn) override {
        ACG_MQTT_DblClickCell(tableIndex, gridRow, gridColumn);
    }
};

}  // namespace quillon::gui
