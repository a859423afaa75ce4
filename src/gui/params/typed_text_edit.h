#pragma once
#include <QLineEdit>

namespace quillon::gui {

// A field whose limits apply to what the user types or pastes, not to texts set by the
// program: a longer text coming from a file is shown and kept unchanged, and the user may
// shorten it, but typing never makes a text longer than the limit. Typed letters can be
// turned into lower case.
class TypedTextEdit final : public QLineEdit {
    Q_OBJECT
  public:
    explicit TypedTextEdit(QWidget* parent = nullptr);

    void setMaxTyped(int characters) { m_maxTyped = characters; }  // 0: no limit
    void setLowerCase(bool on) { m_lowerCase = on; }

    // Inserts text at the cursor as if typed: lower-cased when asked, cut to the room left.
    void typeText(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void pasteTyped();

    int m_maxTyped = 0;
    bool m_lowerCase = false;
};

}  // namespace quillon::gui
