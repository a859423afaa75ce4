#pragma once
#include <QDate>
#include <QString>

#include "core/project/app_state.h"
#include "core/text/text_table.h"

namespace quillon::gui {

// What windows keep from one showing to the next for the rest of the run. A window is made
// each time it opens, so a choice that outlives it is kept here.
struct RunMemory {
    int engUnitCategory = 0;  // the unit picker's category (CB_Select_Type)
    QString gsdmlUserPart;    // the GSDML file name's user part (E_XML_User)
    QDate startDate;          // the day the program started (the GSDML file name's date)
    QString edsFolder;        // the folder of the last EDS file chosen in the scan list
};

// What every window works with: the shared application state, the text table and what the
// windows keep for the run. Owned by the application for the whole run; windows hold a
// reference.
struct AppContext {
    project::AppState state;
    text::TextTable texts;
    RunMemory memory;
    // state.variant was given for this run (quillon --variant): the variant remembered in the
    // settings does not apply.
    bool variantGiven = false;
    // Screenshot mode: windows keep their designed size whatever the screen (the pictures are
    // the same on every machine).
    bool keepDesignSize = false;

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
