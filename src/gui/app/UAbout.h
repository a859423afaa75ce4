#pragma once
#include "gui/widgets/modal_window.h"

class QLabel;

namespace quillon::gui {

class FlatButton;

// The about box: the device and software identity, the maker's logo and web address. Its
// texts are fixed (they do not follow the language), so it has no Set_Lang.
class TFAbout final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFAbout)
  public:
    TFAbout(AppContext& ctx, QWidget* parent);

    void FormShow() override;

    // The maker's logo, drawn (the program ships no image files).
    static QPixmap makerLogo(int size);

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* m_image2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label9 = nullptr;
    QLabel* m_label10 = nullptr;
    QLabel* m_label12 = nullptr;
    QLabel* m_label4 = nullptr;
};

}  // namespace quillon::gui
