#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/eip/target_config.h"
#include "core/text/text_table.h"

namespace quillon::eip {

// The user's number format, from the GUI's platform layer (the core reads no regional
// settings).
struct UserNumberFormat {
    std::string decimal = ".";
    std::string group = ",";
};

// A real value as the data segment editor shows it: general format, up to 15 significant
// digits, the user's decimal separator, no group separators.
std::string formatRealForUser(double value, const UserNumberFormat& format);

// "%n" of the editor's messages: the number with group separators and two decimals.
std::string formatGroupedTwoDecimals(double value, const UserNumberFormat& format);

// Replaces the "%d" and "%n" placeholders of a message in order with `args`.
std::string formatPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

// The Value cell of parameter p as the editor shows it: the real value, the enum description
// of Value (empty when no entry has it), or Value in decimal.
std::string valueCellText(const TTC_ParamObj& p, const UserNumberFormat& format);

// The check of Check_Value for one Value cell: parameter p, `number` its 1-based position; the
// message that refuses `text`, or none (padding and enum parameters are never refused).
common::Status checkParamValue(const TTC_ParamObj& p, int number, const std::string& text,
                               const text::TextTable& texts, const UserNumberFormat& format);

// Check_Value of the data segment editor: `valueTexts` holds the Value cell of every parameter
// of `tc`, in order. The first parameter whose value is not a number or lies outside its limits
// gives message 2415 (integers) or 2416 (reals) and nothing is stored; otherwise the values
// are stored in `tc` (enum parameters keep the Value their list set). Reals are read with "."
// or "," as the decimal separator; a real cell left as shown keeps its exact value.
common::Status Check_Value(TTargetConfig& tc, const std::vector<std::string>& valueTexts,
                           const text::TextTable& texts, const UserNumberFormat& format);

// What the scan list takes back from the editor on OK: ValueReal of REAL and LREAL parameters,
// Value of all others, in list order.
void takeBackValues(TTargetConfig& rowConfig, const TTargetConfig& edited);

}  // namespace quillon::eip
