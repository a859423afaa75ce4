#include "gui/widgets/text_prompt.h"

#include <QInputDialog>
#include <deque>

namespace quillon::gui {

namespace {
struct SeamState {
    std::deque<std::optional<QString>> answers;
    QString lastLabel;
};
SeamState& seam() {
    static SeamState s;
    return s;
}
}  // namespace

std::optional<QString> TextPrompt::getText(QWidget* parent, const QString& title,
                                           const QString& label, const QString& initial) {
    auto& s = seam();
    s.lastLabel = label;
    if (!s.answers.empty()) {
        std::optional<QString> answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void TextPrompt::setNextAnswer(std::optional<QString> answer) {
    seam().answers.push_back(std::move(answer));
}

QString TextPrompt::lastLabel() {
    return seam().lastLabel;
}

}  // namespace quillon::gui
