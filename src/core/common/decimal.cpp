/*
 * Swaps decimal separators in a number text: toward '.' every comma becomes a dot, otherwise every
 * dot becomes a comma.
 */
#include "core/common/decimal.h"

#include <algorithm>

namespace quillon::common {

std::string Set_Decimal_Separator(std::string_view text, char separator) {
    std::string out(text);
    if (separator == '.')
        std::replace(out.begin(), out.end(), ',', '.');
    else
        std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

}  // namespace quillon::common
