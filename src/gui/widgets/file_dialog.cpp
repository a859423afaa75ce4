/*
 * Routes the open, save and folder dialogs through one process-wide queue of names. Each call
 * first records the folder it was asked to start in. If a name is queued, it returns the oldest
 * one without showing anything; otherwise it shows the Qt dialog. The three kinds of dialog share
 * the same queue, and names are used in the order setNextFileName added them.
 */
#include "gui/widgets/file_dialog.h"

#include <QFileDialog>
#include <deque>

namespace quillon::gui {

namespace {
struct SeamState {
    std::deque<QString> names;
    QString lastDir;
};
SeamState& seam() {
    static SeamState s;
    return s;
}
}  // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) {
    auto& s = seam();
    // Recorded before the queue is checked, so lastDirectory is set whether the answer comes from
    // the queue or from the user.
    s.lastDir = dir;
    if (!s.names.empty()) {
        QString n = s.names.front();
        s.names.pop_front();
        return n;
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter, const QString& defaultSuffix) {
    auto& s = seam();
    s.lastDir = dir;
    if (!s.names.empty()) {
        QString n = s.names.front();
        s.names.pop_front();
        return n;
    }
    QFileDialog dlg(parent, caption, dir, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Callers ask their own question about an existing file; Qt's would ask it a second time.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(defaultSuffix);
    // Cancelling, or accepting with nothing selected, gives an empty string, the same result a
    // queued empty name gives.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

QString FileDialog::getExistingDirectory(QWidget* parent, const QString& caption,
                                         const QString& dir) {
    auto& s = seam();
    s.lastDir = dir;
    if (!s.names.empty()) {
        QString n = s.names.front();
        s.names.pop_front();
        return n;
    }
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

void FileDialog::setNextFileName(const QString& name) {
    // Names pile up; each dialog call takes exactly one, whichever kind of dialog it is.
    seam().names.push_back(name);
}
QString FileDialog::lastDirectory() {
    return seam().lastDir;
}

}  // namespace quillon::gui
