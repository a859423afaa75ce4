/*
 * OctetEdit catches a typed "." and hands the focus to the next field of its chain. OctetRow
 * places four such fields at fixed positions, with dot labels in the gaps between them, and links
 * each field to the one after it. chain then links whole rows, so that "." runs on from one row's
 * last field to the next row's first.
 */
#include "gui/widgets/octet_row.h"

#include <QKeyEvent>
#include <QLabel>

namespace quillon::gui {

namespace {

// Fields step 61 pixels apart (55 wide plus a 6-pixel gap); each dot label is 5 wide and starts
// one pixel into its gap (56 = 55 + 1).
constexpr int kFieldX[4] = {0, 61, 122, 183};
constexpr int kDotX[3] = {56, 117, 178};
constexpr int kFieldWidth = 55;

}  // namespace

OctetEdit::OctetEdit(QWidget* parent) : QLineEdit(parent) {}

void OctetEdit::keyPressEvent(QKeyEvent* event) {
    // The event is accepted whether or not the focus moves, so the dot never reaches the field's
    // text.
    if (event->text() == QStringLiteral(".")) {
        if (m_next && m_next->isEnabled() && m_next->isVisibleTo(window()) &&
            m_next->focusPolicy() != Qt::NoFocus) {
            m_next->setFocus(Qt::TabFocusReason);
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

OctetRow::OctetRow(const QString& baseName, QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    for (int i = 0; i < 4; ++i) {
        auto* f = new OctetEdit(this);
        f->setObjectName(baseName + QString::number(i + 1));
        f->setGeometry(kFieldX[i], 0, kFieldWidth, kHeight);
        m_fields[static_cast<std::size_t>(i)] = f;
    }
    for (int i = 0; i < 3; ++i) {
        auto* d = new QLabel(QStringLiteral("."), this);
        d->setGeometry(kDotX[i], 0, 5, kHeight);
        d->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        m_dots[static_cast<std::size_t>(i)] = d;
    }
    // Only fields 1 to 3 are linked here; field 4 has no next field until chain gives it one.
    for (int i = 0; i < 3; ++i)
        field(i)->setNextInChain(field(i + 1));
}

QString OctetRow::text(int i) const {
    return field(i)->text();
}
void OctetRow::setText(int i, const QString& text) {
    field(i)->setText(text);
}

// The list order is the order the focus follows; a list of one row, or an empty one, links
// nothing.
void OctetRow::chain(std::initializer_list<OctetRow*> rows) {
    OctetRow* previous = nullptr;
    for (OctetRow* r : rows) {
        if (previous)
            previous->field(3)->setNextInChain(r->field(0));
        previous = r;
    }
}

}  // namespace quillon::gui
