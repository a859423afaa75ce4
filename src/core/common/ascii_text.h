#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quillon::common {

// Case mapping of the ASCII letters only: project files and keywords are compared this way,
// whatever the user's locale, and bytes outside ASCII are left as they are.
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);

// How a check-box cell ("Y" when ticked) is read. The tables differ on purpose, so each caller
// names its rule.
enum class FlagRule {
    Upper,      // upper-cased, blanks kept: " Y" is not ticked
    TrimUpper,  // blanks removed, then upper-cased: " y " is ticked
    TrimExact,  // blanks removed, then exactly "Y": "y" is not ticked
};
bool isFlagSet(std::string_view cell, FlagRule rule);

// A name that stays one entry inside its folder (a configuration, a language): not empty,
// not "." or "..", without a path separator or a NUL character.
bool isPlainEntryName(std::string_view name);

// Where the first character stands that no portable file name may hold (/ \ : * ? " < > | or
// a control character); npos when there is none.
std::size_t findNonPortableCharacter(std::string_view name);

// Why a name cannot be a configuration (a folder of PROJECTS) on every platform the program
// runs on; None when it can. The rule is the same everywhere, so a configuration made on one
// system opens on another and no two names look alike in a folder listing.
enum class ConfigNameFault {
    None,
    Empty,
    OnlyBlanks,          // nothing but blanks
    EndsWithBlankOrDot,  // a folder name that Windows would cut ("." and ".." too)
    ForbiddenCharacter,  // / \ : * ? " < > | or a control character
    ReservedName,        // CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with any extension
};
struct ConfigNameCheck {
    ConfigNameFault fault = ConfigNameFault::None;
    std::string detail;  // the character (control characters as 0xNN) or the reserved name
};
ConfigNameCheck checkConfigurationName(std::string_view name);

}  // namespace quillon::common
