#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/eip/eds_file.h"
#include "core/eip/target_config.h"

namespace quillon::eip {

// Splits an assembly, parameter or enum text into fields: the text is trimmed and one trailing
// ";" removed; then it is cut at every "," outside a quoted string. A field that begins with a
// double quote (blanks before it allowed) is a quoted string: the quotes are removed, two
// double quotes inside stand for one, and characters after the closing quote are kept after the
// text. Any other field is taken verbatim. n separating commas give n+1 fields.
// With `maxFields`, splitting stops after that many fields (the rest is not read).
// With `fieldStarts`, it also gets where each field begins in `text`: the offset of its first
// character after the blanks before it.
std::vector<std::string> splitEdsFields(std::string_view text,
                                        std::size_t maxFields = static_cast<std::size_t>(-1),
                                        std::vector<std::size_t>* fieldStarts = nullptr);

// One field of splitEdsFields as written in the text, without copying it: `raw` runs from after
// the separating comma before it to the one after it (blanks and quotes included), `start` is
// the offset in the text of its first character after the blanks, `quoted` whether that
// character is a double quote. edsFieldValue gives the field's value as splitEdsFields does.
struct EdsFieldView {
    std::string_view raw;
    std::size_t start = 0;
    bool quoted = false;
};
void splitEdsFieldViews(std::string_view text, std::vector<EdsFieldView>& fields,
                        std::size_t maxFields = static_cast<std::size_t>(-1));
std::string edsFieldValue(const EdsFieldView& field);
// The value of one field as written (a quoted string without its quotes, "" as one quote).
std::string edsFieldValue(std::string_view field);

// "Assem" followed by digits: an assembly member that stands for another assembly.
bool namesAssembly(std::string_view name);

// The text of the assembly entry `key` (such as "Assem150") in the "[Assembly]" section of
// EDS lines (as read from the file); empty when not found. The key must be followed by a blank
// or "=", so "Assem1" is not found in a line that starts "Assem10".
std::string Find_Assembly_Object(const std::vector<std::string>& lines, std::string_view key);
std::string Find_Assembly_Object(const EdsText& eds, std::string_view key);

// The ParamN entry named `Param` and its EnumN entry, each empty when not found.
struct ParamEnumText {
    std::string Param;
    std::string EnumStr;
    // The entries overlap so much (entries without their closing ";") that reading them would
    // cost many passes over the file; a broken or hostile file.
    bool unreadable = false;
};
ParamEnumText find_Param_Enum_Object(std::string_view Param, const std::vector<std::string>& lines);

// The "[Params]" section of an EDS, prepared once so that every parameter of an assembly is
// found in one pass over the section instead of one pass per member.
// It also finds the entries of nested assemblies in the "[Assembly]" section.
class EdsParamsIndex {
  public:
    // Reads `eds` in place: it must outlive the index.
    explicit EdsParamsIndex(const EdsText& eds);
    // Keeps its own copy of the lines.
    explicit EdsParamsIndex(const std::vector<std::string>& lines);
    ~EdsParamsIndex();
    EdsParamsIndex(const EdsParamsIndex&) = delete;
    EdsParamsIndex& operator=(const EdsParamsIndex&) = delete;

    // Finds the entries of all the given parameter names in one pass (names already looked
    // up are kept).
    void lookup(const std::vector<std::string>& params);

    // The entries of one parameter name (looked up first if needed). With `keep` false the
    // texts are not kept for a later call (each name is then asked for once).
    ParamEnumText get(std::string_view Param, bool keep = true);

    // The "[Assembly]" entries of the given keys in one pass over the section, with the rule of
    // Find_Assembly_Object; an empty text for a key without an entry. nullopt when the keys
    // overlap so much that the search would cost many passes (a hostile file).
    std::optional<std::vector<std::string>> assemblies(const std::vector<std::string>& keys);

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Decodes the assembly text `AssemObj` and the parameters it names into `tc` (AO_Name,
// AO_SizeBit, ListParamObject). `decimalSeparator` is the user's ("." or ","); real limits
// read with either. A member whose parameter entry is missing or has fewer than 12 fields is an
// error naming the parameter; `tc` then holds what was decoded before it.
// A member that names an assembly ("Assem" and digits) stands for that assembly's members, in
// place and in order (recursively, its own size field ignored); a missing entry, a cycle or
// nesting deeper than kMaxAssemblyNesting is an error naming the assembly.
common::Status DecodeAssemblyObj(TTargetConfig& tc, std::string_view AssemObj,
                                 EdsParamsIndex& params, char decimalSeparator);

inline constexpr int kMaxAssemblyNesting = 16;

// Reads the assembly named by tc.Format from the EDS lines into `tc`.
common::Status DecodeTargetConf(TTargetConfig& tc, const std::vector<std::string>& lines,
                                char decimalSeparator);
common::Status DecodeTargetConf(TTargetConfig& tc, const EdsText& eds, char decimalSeparator);

// The same from the file tc.FileName; a file that does not exist leaves `tc` as it is.
common::Status DecodeTargetConf(TTargetConfig& tc, char decimalSeparator);

// The configuration of connection `connIndex` must fit a data segment: more bytes than
// kMaxConfigBytes (its members' or its Size) is an error naming the EDS file, the connection
// and the limit, instead of a configuration cut short.
common::Status checkConfigFits(const TTargetConfig& tc, std::int32_t connIndex);

}  // namespace quillon::eip
