/*
 * Routes every typed printable character, the paste shortcut and the context menu's paste through
 * typeText, so lower-casing and the typing limit apply only to user input while texts set by the
 * program are kept whole.
 */
#include "gui/params/typed_text_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <memory>

namespace quillon::gui {

TypedTextEdit::TypedTextEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
}

void TypedTextEdit::typeText(const QString& typed) {
    QString t = typed;
    // Line breaks are removed so a multi-line clipboard text lands on the single line of the
    // field.
    t.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (m_lowerCase)
        t = t.toLower();
    if (m_maxTyped > 0) {
        // A text already longer than the limit (from a file) may be edited but not lengthened.
        const qsizetype limit = std::max<qsizetype>(m_maxTyped, text().size());
        // Because a selection is replaced, its length counts as room: with limit 8, text "abcdef"
        // and "cd" selected, kept is 4 and at most 4 characters are inserted.
        const qsizetype kept = text().size() - selectedText().size();
        t.truncate(std::max<qsizetype>(0, limit - kept));
    }
    // An empty insert still removes the selection, so a paste cut down to nothing deletes the
    // selected text.
    if (!t.isEmpty() || hasSelectedText())
        insert(t);
}

void TypedTextEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteTyped();
        event->accept();
        return;
    }
    const QString t = event->text();
    const bool printable = !t.isEmpty() && t.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable && !isReadOnly()) {
        typeText(t);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TypedTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QStringLiteral("edit-paste")) {
            // The standard paste handler is cut off so a menu paste cannot get past the limit.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, &TypedTextEdit::pasteTyped);
        }
    }
    menu->exec(event->globalPos());
}

void TypedTextEdit::pasteTyped() {
    if (!isReadOnly())
        typeText(QGuiApplication::clipboard()->text());
}

}  // namespace quillon::gui
