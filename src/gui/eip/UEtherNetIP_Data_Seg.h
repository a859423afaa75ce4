#pragma once
#include <QColor>
#include <QStringList>

#include "core/eip/data_seg_edit.h"
#include "core/eip/eds_display.h"
#include "core/eip/target_config.h"
#include "gui/widgets/modal_window.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace quillon::gui {

// The user's number format for the editor: the decimal separator ("." or ",", else ",") and
// the group separator of the regional settings.
eip::UserNumberFormat userNumberFormat();

// The data segment editor: one row per parameter of TC with its name, size, type (by name),
// value, units and limits, and the help string of the EDS for the current row; the Value column
// is edited (a drop-down of the enum descriptions for enum parameters, read-only for padding
// members) and a value that cannot be stored is marked as it is typed. A filter box hides the
// rows whose names do not match; the reset buttons set the current parameter or all of them to
// their EDS defaults. OK checks every value (Check_Value) and stores them in TC.
class TFEtherNetIP_Data_Seg final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFEtherNetIP_Data_Seg)
  public:
    explicit TFEtherNetIP_Data_Seg(AppContext& ctx, QWidget* parent = nullptr);

    void Set_Lang() override;
    void FormShow() override;

    void Btn_OKClick();
    void Btn_CancelClick();
    // A value differs from the one shown when the window opened.
    bool hasUnsavedChanges() const override;
    // Runs the checks on the grid's values; on success stores them in TC.
    bool Check_Value();
    // A choice in the drop-down of grid row `row` (1-based parameter number).
    void ASG_DataSegComboChange(int row, const QString& description);
    // Sets the Value cell of grid row `row` (0-based) to the parameter's default.
    void resetToDefault(int row);
    void resetAllToDefaults();
    // Marks the Value cell of grid row `row` when its text cannot be stored (colour and the
    // reason as its tooltip); the reason, or none.
    common::Status markValue(int row);

    // The configuration being edited: a copy the caller owns (set before showing).
    eip::TTargetConfig TC;

    // The number format used; tests pin it.
    eip::UserNumberFormat numberFormat = userNumberFormat();

    QTableWidget* grid() const { return m_grid; }
    QLineEdit* filterBox() const { return m_filter; }
    QLabel* helpLabel() const { return m_help; }

    static inline const QColor kValueColour{224, 250, 254};
    static inline const QColor kBadValueColour{255, 205, 205};

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    void Init_Table();
    void onItemChanged(QTableWidgetItem* item);
    void applyFilter(const QString& text);
    // The reason `text` cannot be stored as the value of grid row `row`, or none.
    common::Status checkText(int row, const QString& text) const;
    void showHelp(int row);
    QStringList valueTexts() const;

    QTableWidget* m_grid = nullptr;
    QAbstractButton* m_ok = nullptr;
    QAbstractButton* m_cancel = nullptr;
    QLineEdit* m_filter = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_resetAll = nullptr;
    QLabel* m_help = nullptr;
    std::vector<eip::EdsParamTexts> m_texts;  // units and help of each parameter
    bool m_filling = false;
    QStringList m_shownValues;  // the Value column as filled
};

}  // namespace quillon::gui
