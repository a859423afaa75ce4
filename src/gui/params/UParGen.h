#pragma once
#include <string_view>
#include <vector>

#include <array>

#include "core/params/panel_values.h"
#include "core/params/pargen_file.h"
#include "core/params/variants.h"
#include "gui/widgets/modal_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quillon::gui {

class CollapsiblePanel;
class CollapsiblePanelStack;
class FlatButton;
class OctetRow;

// The communication-parameters window: one collapsible panel per protocol of the gateway
// family in a scrolling stack; the variant (a value of the application state) decides which
// two panels show, in which order and with which captions. Edits ParGen.xml.
//
// The two panel captions are composed once, at start-up, in the start-up language (the main
// window keeps them) and handed in: a language switch re-texts the labels and hints but not
// the captions.
class TFParGen final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFParGen)
  public:
    static constexpr int kClientWidth = 460;
    static constexpr int kClientHeight = 700;

    // `panels`: the variant's panels in order with their captions (params::Order_TAB_Panels
    // of the start-up texts).
    TFParGen(AppContext& ctx, std::vector<params::PanelPlacement> panels,
             QWidget* parent = nullptr);
    ~TFParGen() override;

    void Set_Lang() override;
    // Loads ParGen.xml into the fields and re-arranges the panels.
    void FormShow() override;
    // Shows the variant's panels in order with the captions handed in.
    void Order_TAB_Panels();
    // Places every panel's rows for the current selections and sets the panel heights.
    void Move_GroupBoxs();
    // Checks the fields; when they pass, writes ParGen.xml and closes with the OK result.
    void Btn_OKClick();
    // The fields differ from what the window loaded.
    bool hasUnsavedChanges() const override;

    // The values to save: those last set or loaded, with the shown panels' rows as their
    // fields hold them now. Setting fills every panel's fields (the fixed ports excepted).
    params::ParGen fieldValues() const;
    void setFieldValues(const params::ParGen& values);

    CollapsiblePanel* panel(params::PanelId id) const;
    CollapsiblePanelStack* panelStack() const { return m_stack; }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    struct Row {
        const params::PanelRow* def = nullptr;
        QLabel* label = nullptr;            // caption label or hint note
        OctetRow* octets = nullptr;         // Octets and GatewayOctets rows
        QLineEdit* edit = nullptr;          // Text, Carried and CheckText rows
        std::array<QCheckBox*, 3> boxes{};  // GatewayOctets, Check, CheckText: [0]; Boxes
        QComboBox* combo = nullptr;         // Combo rows
    };
    struct Panel {
        params::PanelId id = params::PanelId::PROFINET;
        CollapsiblePanel* widget = nullptr;
        std::vector<Row> rows;
    };

    void buildPanel(Panel& panel);
    // The row of an id; a missing row is a programming error (the ids are checked by a test).
    const Row& row(params::RowId id) const;
    // The row, or null while its panel has no rows.
    const Row* findRow(params::RowId id) const;
    static params::PanelValues rowValues(const Panel& panel);
    static void setRowValues(Panel& panel, const params::PanelValues& values);
    void nameOfStationEdited();

    std::vector<params::PanelPlacement> m_placements;
    std::vector<Panel> m_panels;
    params::ParGen m_values;
    params::ParGen m_shown;  // the fields as loaded
    CollapsiblePanelStack* m_stack = nullptr;
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
};

}  // namespace quillon::gui
