#pragma once
#include <QDialog>

#include "gui/widgets/app_context.h"

class QVBoxLayout;

namespace quillon::gui {

class TitleBand;

// Base of every window other than the main window: the shared look, the title band
// (L_SW_Code showing SW_Code, L_SW_Desc), a body below it, and the modal-editor shape:
// FormShow loads the model into the widgets each time the window is shown, Set_Lang applies
// the texts (at creation and on every language switch).
//
// A window is made when it is first needed (a modal dialog on the stack of the code that
// opens it) and is whole when its constructor returns: a concrete window's constructor makes
// its controls in the body and ends by applying its texts (Set_Lang).
class ModalWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ModalWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Applies the window's texts from the text table.
    virtual void Set_Lang() {}
    // Loads the model into the widgets; called on every showing (and by tests directly).
    virtual void FormShow() {}

    // Edits made since the window was loaded that OK has not saved. Cancel, Escape and the
    // close box then ask whether to discard them (texts::TheChangesHaveNotBeen); No keeps the
    // window open.
    virtual bool hasUnsavedChanges() const { return false; }
    // Closes without saving, after that question.
    void reject() override;

    TitleBand* titleBand() const { return m_title; }
    // The area below the title band, for the window's own controls.
    QWidget* body() const { return m_body; }

  protected:
    void showEvent(QShowEvent* event) override;
    // Shrinks the window to the screen it opens on when it is larger (run on every showing).
    void fitScreen();
    AppContext& m_ctx;

  private:
    TitleBand* m_title = nullptr;
    QWidget* m_body = nullptr;
};

}  // namespace quillon::gui
