#pragma once
#include <QString>
#include <optional>

#include "gui/widgets/modal_window.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace quillon::gui {

class FlatButton;

// The engineering-unit picker: the number of a unit (typed, or picked by category and name)
// and the name of the number shown beside it. The category is kept for the run.
class TFBACnet_Eng_Unit final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFBACnet_Eng_Unit)
  public:
    TFBACnet_Eng_Unit(AppContext& ctx, QWidget* parent);

    void Set_Lang() override;
    // Refills the unit list of the chosen category and selects its first unit.
    void FormShow() override;
    void CB_Select_TypeSelect();
    // The selected unit's number into E_Selected_EU and its name into Label5.
    void Btn_Select_Eng_UnitClick();

    // Puts `unit` (a cell text) into the edit with its name; Label5 then stays as it is while
    // the number is typed.
    void setUnit(const QString& unit);
    QString unitText() const;
    QString label5Text() const;

    // Shows the picker modally for a cell text; the confirmed text, or nothing on Cancel.
    std::optional<QString> pick(const QString& cellText);

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    QLineEdit* m_selected = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_labels[4] = {};
    QComboBox* m_type = nullptr;
    QComboBox* m_unit = nullptr;
    FlatButton* m_select = nullptr;
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
};

}  // namespace quillon::gui
