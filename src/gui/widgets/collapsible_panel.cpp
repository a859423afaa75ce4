/*
 * Draws a clickable header with a caption and a chevron, folds a panel's fixed-height content in
 * and out, and stacks such panels in a scroll area that takes the wheel for itself. The header is
 * a checkable button, and its checked state is the panel's expanded state; its toggled signal
 * shows or hides the content and resizes the panel. The stack keeps every added panel in its
 * layout above a final stretch and reorders them on request. It installs itself as event filter on
 * every widget inside, so wheel events from child controls scroll the whole stack.
 */
#include "gui/widgets/collapsible_panel.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quillon::gui {

namespace {

// The header gradient's top and bottom colours, the rule under the header, and the colour shared
// by the caption and the chevron.
const QColor kHeaderTop{250, 250, 250};
const QColor kHeaderBottom{222, 226, 232};
const QColor kHeaderLine{170, 176, 186};
const QColor kCaption{30, 57, 91};

}  // namespace

PanelHeader::PanelHeader(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Starts checked, so a new panel is expanded until setExpanded(false) or a click folds it.
    setChecked(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PanelHeader::sizeHint() const {
    return {200, CollapsiblePanel::kHeaderHeight};
}

void PanelHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, underMouse() ? kHeaderTop.lighter(103) : kHeaderTop);
    g.setColorAt(1, underMouse() ? kHeaderBottom.lighter(104) : kHeaderBottom);
    p.fillRect(r, g);
    p.setPen(kHeaderLine);
    p.drawLine(r.bottomLeft(), r.bottomRight());

    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(kCaption);
    // The right 28 pixels stay free for the chevron, whose centre sits 14.5 pixels in from the
    // right edge.
    p.drawText(r.adjusted(8, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft, text());

    // Chevron: pointing up while expanded (a click folds), down while folded.
    const QPointF c(r.right() - 14.5, r.center().y() + 0.5);
    // h flips the chevron: with h = -2.5 the two arm ends sit 2.5 below the centre and the tip 2.5
    // above, so it points up; with +2.5 it points down.
    const qreal w = 4.5, h = isChecked() ? -2.5 : 2.5;
    QPainterPath chevron;
    chevron.moveTo(c.x() - w, c.y() - h);
    chevron.lineTo(c.x(), c.y() + h);
    chevron.lineTo(c.x() + w, c.y() - h);
    p.setPen(QPen(kCaption, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);

    if (hasFocus()) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

CollapsiblePanel::CollapsiblePanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new PanelHeader(this);
    m_header->setFixedHeight(kHeaderHeight);
    m_content = new QWidget(this);
    layout->addWidget(m_header);
    layout->addWidget(m_content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Every change of expansion passes through here, from a click or from setExpanded, so
    // visibility, fixed height and expandedChanged stay in step; setChecked with the current state
    // emits no toggled, so it changes nothing.
    connect(m_header, &QAbstractButton::toggled, this, [this](bool on) {
        m_content->setVisible(on);
        updateHeight();
        emit expandedChanged(on);
    });
    // Initial height is the header alone (24) until setContentHeight gives the content a height.
    updateHeight();
}

void CollapsiblePanel::setCaption(const QString& caption) {
    m_header->setText(caption);
}
QString CollapsiblePanel::caption() const {
    return m_header->text();
}

void CollapsiblePanel::setContentHeight(int height) {
    m_contentHeight = height;
    // The content is fixed too so the layout cannot stretch it; then the panel height is
    // recomputed, e.g. content 100 gives 24 + 100 = 124 while expanded and 24 while folded.
    m_content->setFixedHeight(height);
    updateHeight();
}

bool CollapsiblePanel::isExpanded() const {
    return m_header->isChecked();
}
void CollapsiblePanel::setExpanded(bool expanded) {
    m_header->setChecked(expanded);
}

void CollapsiblePanel::updateHeight() {
    setFixedHeight(kHeaderHeight + (isExpanded() ? m_contentHeight : 0));
}

CollapsiblePanelStack::CollapsiblePanelStack(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_container = new QWidget;
    m_container->setObjectName(QStringLiteral("P_PanelStack"));
    m_layout = new QVBoxLayout(m_container);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // This stretch must stay the last layout item: panels are always inserted at count() - 1,
    // before it, so they pack at the top.
    m_layout->addStretch(1);
    setWidget(m_container);
    // Filters the container now and, through ChildAdded, every widget later put inside it.
    watch(m_container);
    // Neither the viewport nor the container fills its own background.
    viewport()->setAutoFillBackground(false);
    m_container->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kLineStep);
}

void CollapsiblePanelStack::addPanel(CollapsiblePanel* panel) {
    panel->setParent(m_container);
    panel->hide();
    m_layout->insertWidget(m_layout->count() - 1, panel);
    m_panels.push_back(panel);
}

// Takes every added panel out of the layout, inserts the shown ones at the top in the given order,
// then puts the rest back, hidden, before the stretch, so each added panel stays in the layout.
void CollapsiblePanelStack::setShownPanels(const std::vector<CollapsiblePanel*>& shown) {
    for (CollapsiblePanel* p : m_panels) {
        m_layout->removeWidget(p);
        p->hide();
    }
    int at = 0;
    for (CollapsiblePanel* p : shown) {
        m_layout->insertWidget(at++, p);
        p->show();
    }
    for (CollapsiblePanel* p : m_panels)
        if (std::find(shown.begin(), shown.end(), p) == shown.end())
            m_layout->insertWidget(m_layout->count() - 1, p);
}

void CollapsiblePanelStack::watch(QObject* object) {
    // Only widgets get the filter; other child objects such as layouts are skipped.
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool CollapsiblePanelStack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        // A child added later is watched too, together with any children it already has.
        watch(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Returning true stops the event here, so no control inside reacts to the wheel and only
        // the stack scrolls.
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

// The wheel scrolls the stack by the system's wheel-scroll lines per notch, whatever lies
// under the pointer inside it; a setting below 1 scrolls nothing. Fine-grained wheels
// (touchpads) add up their deltas to whole notches.
void CollapsiblePanelStack::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int lines = QApplication::wheelScrollLines();
    const int delta = event->angleDelta().y();
    if (lines < 1 || delta == 0)
        return;
    // Example with DefaultDeltasPerStep 120: a touchpad sending +40 three times leaves 40, then
    // 80, then 120, which gives one notch and a remainder of 0; division truncates toward zero, so
    // negative sums behave the same.
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    QScrollBar* bar = verticalScrollBar();
    // A positive delta (wheel turned away from the user) scrolls up; each notch makes lines single
    // steps of kLineStep pixels, e.g. 1 notch at 3 lines gives 3 steps, 42 pixels.
    for (int i = 0; i < std::abs(notches) * lines; ++i)
        bar->triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepSub
                                       : QAbstractSlider::SliderSingleStepAdd);
}

}  // namespace quillon::gui
