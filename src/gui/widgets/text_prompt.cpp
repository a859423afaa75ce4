#include "gui/widgets/text_prompt.h"

#include <QInputDialog>
#include <deque>

namespace quillon::gui {

namespace {
// A queued answer: a text, or Cancel (kept as a flag and a text: GCC's -O3 takes a copy of an
// optional QString for one that may be uninitialised).
struct Answer {
    bool given;
    QString text;
};
struct SeamState {
    std::deque<Answer> answers;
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
        const Answer answer = s.answers.front();
        s.answers.pop_front();
        if (!answer.given)
            return std::nullopt;
        return answer.text;
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void TextPrompt::setNextAnswer(std::optional<QString> answer) {
    seam().answers.push_back(answer ? Answer{true, *answer} : Answer{false, QString()});
}

QString TextPrompt::lastLabel() {
    return seam().lastLabel;
}

}  // namespace quillon::gui
