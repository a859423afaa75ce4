/*
 * Checks a PROFINET name of station against a fixed sequence of rules and returns the hint of the
 * first rule it breaks, or empty when none applies; the warning and question builders wrap that
 * hint in fuller sentences for callers. All character tests are plain ASCII ranges, so upper-case
 * letters and any non-ASCII byte fail the character check.
 */
#include "core/params/station_name.h"

#include <vector>

namespace quillon::params {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

// The empty string is not all digits, so an empty label never counts as a number.
bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// Splits on every dot and keeps empty pieces: "a..b" gives {"a", "", "b"}, "a." gives {"a", ""}
// and "" gives {""}, so at least one label is always returned.
std::vector<std::string_view> labelsOf(std::string_view name) {
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = name.find('.', start);
        labels.push_back(name.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return labels;
}

// "port-" followed by three digits, optionally "-" and five digits.
bool isReservedPortName(std::string_view label) {
    // Only lengths 8 ("port-123") and 14 ("port-123-45678") can match.
    if (label.size() != 8 && label.size() != 14)
        return false;
    if (label.substr(0, 5) != "port-" || !allDigits(label.substr(5, 3)))
        return false;
    return label.size() == 8 || (label[8] == '-' && allDigits(label.substr(9)));
}

}  // namespace

std::string nameOfStationHint(std::string_view name, const text::TextTable& texts) {
    if (name.empty())
        return texts.get(texts::EmptyProfinetControllerNeedsName);
    if (name.size() > kNameOfStationMax)
        return texts.get(texts::LongerThan31CharactersToo);
    // Runs before splitting, so the label checks below see only letters, digits, '-' and '.'.
    for (char c : name)
        if (!isLower(c) && !isDigit(c) && c != '-' && c != '.')
            return texts.get(texts::OnlyZ09And);
    const auto labels = labelsOf(name);
    for (std::string_view label : labels) {
        if (label.empty())
            return texts.get(texts::EmptyPartBetweenDotsNot);
        if (label.size() > 63)
            return texts.get(texts::APartLongerThan63);
        if (label.front() == '-' || label.back() == '-')
            return texts.get(texts::APartBeginsOrEnds);
    }
    // Only the first label is tested, so "x.port-123" passes.
    if (isReservedPortName(labels.front()))
        return texts.get(texts::PortNnnIsReservedNot);
    if (labels.size() == 4) {
        bool address = true;
        for (std::string_view label : labels)
            address = address && allDigits(label);
        if (address)
            return texts.get(texts::TheFormNNN);
    }
    return {};
}

std::string nameOfStationWarning(std::string_view name, const text::TextTable& texts) {
    // An empty name or one of only spaces and tabs gives no warning.
    if (name.find_first_not_of(" \t") == std::string_view::npos)
        return {};
    const std::string hint = nameOfStationHint(name, texts);
    if (hint.empty())
        return {};
    return text::fillTextArgs(texts.get(texts::TheNameOfStationIs), {std::string(name), hint});
}

std::string continueAnywayQuestion(std::string_view warning, const text::TextTable& texts) {
    std::string sentence(warning);
    // Only an ASCII lower-case first letter is raised, e.g. "the name" becomes "The name";
    // anything else stays as is.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return text::fillTextArgs(texts.get(texts::ContinueAnyway), {sentence});
}

}  // namespace quillon::params
