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
// A window's controls are made by buildControls(). A window constructed directly has them at
// once; the program's own windows (made under a DeferBuilds scope at start-up) make them when
// first needed: their first showing, a lookup through Windows::window<T>(), or ensureBuilt().
// Until then a language switch passes them by; building applies the texts current then, so a
// window looks the same whichever way it was made.
class ModalWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ModalWindow(AppContext& ctx, QWidget* parent = nullptr);

    // While one exists, windows constructed on this thread leave their controls for later.
    class DeferBuilds {
      public:
        DeferBuilds();
        ~DeferBuilds();
        DeferBuilds(const DeferBuilds&) = delete;
        DeferBuilds& operator=(const DeferBuilds&) = delete;

      private:
        bool m_previous;
    };

    // Makes the controls now if they are still waiting (then applies the texts).
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    // Applies the window's texts from the text table.
    virtual void Set_Lang() {}
    // Loads the model into the widgets; called on every showing (and by tests directly).
    virtual void FormShow() {}

    TitleBand* titleBand() const { return m_title; }
    // The area below the title band, for the window's own controls.
    QWidget* body() const { return m_body; }

    void setVisible(bool visible) override;

  protected:
    // Makes the window's own controls in the body; a subclass of a window with controls calls
    // its base's first. Texts are not applied here: Set_Lang runs once everything exists.
    virtual void buildControls() {}
    // The last statement of every concrete window's constructor: builds now unless deferred.
    void constructed();

    void showEvent(QShowEvent* event) override;
    AppContext& m_ctx;

  private:
    TitleBand* m_title = nullptr;
    QWidget* m_body = nullptr;
    bool m_built = false;
    bool m_building = false;
};

}  // namespace quillon::gui
