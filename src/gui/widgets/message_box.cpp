/*
 * Every box of the program is routed through show, which either records the text and returns a
 * queued answer (the test seam) or runs a real QMessageBox modally and returns the button chosen.
 * The seam's state is a single static shared by all calls and kept until clearShown resets it.
 * Answers are consumed first in, first out, so a test queues them in the order the boxes will come
 * up.
 */
#include "gui/widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <deque>

namespace quillon::gui {

namespace {
// Either testMode or a non-empty answer queue diverts boxes from the screen; shown collects every
// diverted text in order.
struct SeamState {
    bool testMode = false;
    std::deque<QMessageBox::StandardButton> answers;
    QStringList shown;
    QString lastDetails;
};
// Made on first use and kept for the life of the process, so every call sees the same queue and
// record.
SeamState& seam() {
    static SeamState s;
    return s;
}
}  // namespace

QMessageBox::StandardButton MessageBox::show(QWidget* parent, QMessageBox::Icon icon,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton fallback,
                                             const QString& details) {
    auto& s = seam();
    // Example: with Yes then No queued, the first box returns Yes and the second No; with the
    // queue empty and testMode on, question gets No and questionYesNoCancel gets Cancel. The
    // queued answer is returned as it stands, without checking it against the box's buttons.
    if (s.testMode || !s.answers.empty()) {
        s.shown << text;
        s.lastDetails = details;
        if (s.answers.empty())
            return fallback;
        const auto a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    // The window title is the application's display name, the same for every box.
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::error(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::information(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::warning(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::withDetails(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                             const QString& details) {
    show(parent, icon, text, QMessageBox::Ok, QMessageBox::Ok, details);
}

bool MessageBox::question(QWidget* parent, const QString& text) {
    return show(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton MessageBox::questionYesNoCancel(QWidget* parent, const QString& text) {
    return show(parent, QMessageBox::Question, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
}

bool MessageBox::informationWithAction(QWidget* parent, const QString& text,
                                       const QString& actionText) {
    auto& s = seam();
    // In the seam, choosing the action is modelled by a queued QMessageBox::Open.
    if (s.testMode || !s.answers.empty())
        return show(parent, QMessageBox::Information, text, QMessageBox::Ok | QMessageBox::Open,
                    QMessageBox::Ok) == QMessageBox::Open;
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    // The action button is a custom button rather than a standard one, so exec's result cannot
    // name it; clickedButton is compared instead.
    QAbstractButton* action = box.addButton(actionText, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == action;
}

void MessageBox::setTestMode(bool on) {
    seam().testMode = on;
}
void MessageBox::setNextAnswer(QMessageBox::StandardButton answer) {
    seam().answers.push_back(answer);
}
QStringList MessageBox::shownTexts() {
    return seam().shown;
}
QString MessageBox::lastText() {
    // An empty string when nothing has been recorded.
    return seam().shown.isEmpty() ? QString() : seam().shown.last();
}
QString MessageBox::lastDetails() {
    return seam().lastDetails;
}
// Also drops left-over queued answers, so one test's unused answers cannot answer the next test's
// boxes.
void MessageBox::clearShown() {
    seam().shown.clear();
    seam().lastDetails.clear();
    seam().answers.clear();
}

}  // namespace quillon::gui
