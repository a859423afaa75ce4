#pragma once
#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace quillon::gui {

// The header of a collapsible panel: its caption and a chevron; a click (or Space while it
// has the focus) folds or unfolds the panel.
class PanelHeader final : public QAbstractButton {
    Q_OBJECT
  public:
    explicit PanelHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A captioned panel whose content can be folded away. The content keeps fixed places for its
// controls (children of content()); the panel is as high as its header plus, while expanded,
// the content height.
class CollapsiblePanel final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeaderHeight = 24;

    explicit CollapsiblePanel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;
    QWidget* content() const { return m_content; }
    PanelHeader* header() const { return m_header; }

    // Height of the content below the header.
    void setContentHeight(int height);
    int contentHeight() const { return m_contentHeight; }

    bool isExpanded() const;
    void setExpanded(bool expanded);

  signals:
    void expandedChanged(bool expanded);

  private:
    void updateHeight();

    PanelHeader* m_header;
    QWidget* m_content;
    int m_contentHeight = 0;
};

// Collapsible panels stacked from the top in a vertical scroll area. The wheel anywhere over
// the stack scrolls it.
class CollapsiblePanelStack final : public QScrollArea {
    Q_OBJECT
  public:
    explicit CollapsiblePanelStack(QWidget* parent = nullptr);

    // Adds a panel (hidden) at the end of the stack.
    void addPanel(CollapsiblePanel* panel);
    // Shows the given panels in this order from the top and hides the others.
    void setShownPanels(const std::vector<CollapsiblePanel*>& panels);
    const std::vector<CollapsiblePanel*>& panels() const { return m_panels; }

    // Pixels per scroll line.
    static constexpr int kLineStep = 14;

  protected:
    void wheelEvent(QWheelEvent* event) override;
    // Takes the wheel away from every control inside the stack (and follows new controls).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QObject* object);

    QWidget* m_container;
    QVBoxLayout* m_layout;
    std::vector<CollapsiblePanel*> m_panels;
    int m_wheelRemainder = 0;
};

}  // namespace quillon::gui
