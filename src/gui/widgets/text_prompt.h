#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace quillon::gui {

// A one-line text question (a new name) goes through here, so tests can answer it: an answer
// queued with setNextAnswer is returned without showing anything (nullopt: the user cancelled).
class TextPrompt {
  public:
    // The text typed, or nullopt when the user cancelled.
    static std::optional<QString> getText(QWidget* parent, const QString& title,
                                          const QString& label, const QString& initial);

    static void setNextAnswer(std::optional<QString> answer);
    // The label of the last question asked (for tests).
    static QString lastLabel();
};

}  // namespace quillon::gui
