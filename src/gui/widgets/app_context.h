#pragma once
#include <QString>

#include "core/project/app_state.h"
#include "core/text/text_table.h"

namespace quillon::gui {

// What every window works with: the shared application state and the text table. Owned by
// the application for the whole run; windows hold a reference.
struct AppContext {
    AppState state;
    TextTable texts;

    // Text of the table as a QString.
    QString text(int index) const { return QString::fromStdString(texts.get(index)); }
};

// Conversions between the core's UTF-8 std::string and Qt.
inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

}  // namespace quillon::gui
