#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/eip/eds_diagnostics.h"
#include "core/eip/target_config.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::eip {

// An EDS text field as the user reads it: trimmed, and when it is a quoted string, without its
// double quotes ("" inside standing for one).
std::string edsUnquoted(std::string_view field);

// The name of a CIP elementary data type code (199 -> "UINT", 202 -> "REAL"); empty for a
// code that names none.
std::string_view cipTypeName(std::int32_t code);

// The units and help string of a configuration parameter, as its ParamN entry states them
// (fields 8 and 9, without quotes).
struct EdsParamTexts {
    std::string units;
    std::string help;
};

// The texts of every member of `tc`, in member order, read from the EDS file tc.FileName;
// empty texts for padding members and for a file or entry that cannot be read.
std::vector<EdsParamTexts> parameterTexts(const TTargetConfig& tc);

// The product name of the "[Device]" section (ProdName) of EDS lines, without quotes; empty
// when the file states none.
std::string edsProductName(const std::vector<std::string>& lines);

// The first error of a diagnosis as the import tells it (texts::TheFirstErrorIsAt: line, column,
// message); empty when it has none.
std::string firstEdsErrorText(const EdsDiagnosis& diagnosis, const text::TextTable& texts);

// Every finding of a diagnosis, one line each: line, severity (in the user's language) and
// message (texts::EdsLineMessage).
std::string edsDiagnosisDetails(const EdsDiagnosis& diagnosis, const text::TextTable& texts);

}  // namespace quillon::eip
