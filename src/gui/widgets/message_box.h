#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace quillon::gui {

// Every message box of the program goes through here, so tests can answer them: with an
// answer queued by setNextAnswer (or while testMode is on) nothing is shown, the box is
// recorded and the queued answer (or the default) is returned.
class MessageBox {
  public:
    // Error icon, OK button.
    static void error(QWidget* parent, const QString& text);
    // Information icon, OK button.
    static void information(QWidget* parent, const QString& text);
    // Warning icon, OK button.
    static void warning(QWidget* parent, const QString& text);
    // An OK box with the given icon whose "Show Details..." part holds `details` (one finding
    // a line, say).
    static void withDetails(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                            const QString& details);
    // Confirmation icon, Yes and No buttons; true on Yes.
    static bool question(QWidget* parent, const QString& text);
    // Confirmation icon, Yes, No and Cancel buttons.
    static QMessageBox::StandardButton questionYesNoCancel(QWidget* parent, const QString& text);

    // Information icon, OK and a button with `actionText`; true when that button was chosen
    // (in tests: when the queued answer is QMessageBox::Open).
    static bool informationWithAction(QWidget* parent, const QString& text,
                                      const QString& actionText);

    // Test seam.
    static void setTestMode(bool on);
    static void setNextAnswer(QMessageBox::StandardButton answer);
    static QStringList shownTexts();
    static QString lastText();
    // The details of the last box recorded (empty when it had none).
    static QString lastDetails();
    static void clearShown();

  private:
    static QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton fallback,
                                            const QString& details = QString());
};

}  // namespace quillon::gui
