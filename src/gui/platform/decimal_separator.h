#pragma once
#include <QLocale>

namespace quillon::gui {

// The decimal separator of the user's regional settings: '.' or ','. A locale whose separator
// is neither gives ','.
char Get_Decimal_Separator(const QLocale& locale = QLocale());

}  // namespace quillon::gui
