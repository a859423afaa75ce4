/*
 * Maps the locale's decimal point to '.' or ','.
 */
#include "gui/platform/decimal_separator.h"

namespace quillon::gui {

char Get_Decimal_Separator(const QLocale& locale) {
    const QString sep = locale.decimalPoint();
    return sep == QStringLiteral(".") ? '.' : ',';
}

}  // namespace quillon::gui
