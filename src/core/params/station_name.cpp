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

bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!isDigit(c))
            return false;
    return true;
}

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
    if (label.size() != 8 && label.size() != 14)
        return false;
    if (label.substr(0, 5) != "port-" || !allDigits(label.substr(5, 3)))
        return false;
    return label.size() == 8 || (label[8] == '-' && allDigits(label.substr(9)));
}

}  // namespace

std::string nameOfStationHint(std::string_view name) {
    if (name.empty())
        return "Empty: a PROFINET controller needs a name of station.";
    if (name.size() > 240)
        return "Longer than 240 characters: not a valid PROFINET name.";
    for (char c : name)
        if (!isLower(c) && !isDigit(c) && c != '-' && c != '.')
            return "Only a-z, 0-9, \"-\" and \".\" make a valid PROFINET name.";
    const auto labels = labelsOf(name);
    for (std::string_view label : labels) {
        if (label.empty())
            return "Empty part between dots: not a valid PROFINET name.";
        if (label.size() > 63)
            return "A part longer than 63 characters: not a valid PROFINET name.";
        if (label.front() == '-' || label.back() == '-')
            return "A part begins or ends with \"-\": not a valid PROFINET name.";
    }
    if (isReservedPortName(labels.front()))
        return "\"port-nnn\" is reserved: not a valid PROFINET name.";
    if (labels.size() == 4) {
        bool address = true;
        for (std::string_view label : labels)
            address = address && allDigits(label);
        if (address)
            return "The form n.n.n.n is reserved: not a valid PROFINET name.";
    }
    return {};
}

}  // namespace quillon::params
