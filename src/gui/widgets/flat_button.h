#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <initializer_list>

namespace quillon::gui {

// A flat push button with an icon and an optional caption (left-aligned beside the icon):
// no frame of its own while idle, a light tint while the mouse is over it, orange
// (RGB 255,128,0) while pressed. The hint is the tool tip.
class FlatButton final : public QAbstractButton {
    Q_OBJECT
  public:
    explicit FlatButton(QWidget* parent = nullptr);

    // Simple drawn icons for the program's buttons (no image files needed).
    enum class Glyph {
        None,
        New,
        Open,
        Params,
        Network,
        Document,
        Update,
        Info,
        Options,
        Close,
        Table,
        Ok,
        Cancel,
        InsertRow,
        DeleteRow,
        CopyRow,
        PasteRow,
        Import,
        Save
    };
    static QIcon glyphIcon(Glyph glyph, int size = 32);

    // The framed 110x28 push button of the windows (OK, Cancel, the row buttons ...).
    static FlatButton* dialogButton(QWidget* parent, const char* objectName, Glyph glyph);
    // The strip at the bottom of a window (P_Buttons) holding these buttons from the left.
    static QWidget* buttonStrip(QWidget* parent, std::initializer_list<QAbstractButton*> buttons);

    // Draws a thin border round the button (step buttons) or none (icon-only buttons).
    void setFramed(bool on);

    // The colour the button is filled with in its current state (idle, hot, pressed).
    QColor currentFill() const;

    QSize sizeHint() const override;

    static inline const QColor kHot{255, 222, 173};
    static inline const QColor kFrame{192, 192, 192};

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool m_framed = false;
    bool m_hot = false;
    bool m_keyboardFocus = false;
};

}  // namespace quillon::gui
