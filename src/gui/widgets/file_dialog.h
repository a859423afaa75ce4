#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

// Open and save dialogs go through here, so tests can answer them: a name queued with
// setNextFileName is returned without showing a dialog (an empty queued name means the user
// cancelled). The save dialog does not ask before overwriting: the caller asks its own question.
class FileDialog {
  public:
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, const QString& defaultSuffix = {});
    static QString getExistingDirectory(QWidget* parent, const QString& caption,
                                        const QString& dir);

    static void setNextFileName(const QString& name);
    // The folder the last dialog was asked to open in (for tests).
    static QString lastDirectory();
};

}  // namespace quillon::gui
