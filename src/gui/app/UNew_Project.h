#pragma once
#include "gui/widgets/modal_window.h"

class QLabel;
class QLineEdit;

namespace quillon::gui {

class FlatButton;

// New Configuration: asks for a name and creates the configuration folder (with its "bin"
// folder); on OK the new configuration is active.
class TFNew_Project final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFNew_Project)
  public:
    TFNew_Project(AppContext& ctx, QWidget* parent);

    void Set_Lang() override;
    void FormShow() override;
    // Checks and creates the configuration; accepts on success, else shows the message and
    // stays open. Enter in the name field does the same.
    void Btn_OKClick();

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    QLabel* m_label1 = nullptr;
    QLineEdit* m_name = nullptr;
    FlatButton* m_ok = nullptr;
    FlatButton* m_cancel = nullptr;
};

}  // namespace quillon::gui
