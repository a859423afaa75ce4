#pragma once
#include <string>
#include <string_view>

namespace quillon::report {

// Text for HTML content and attribute values: & < > " ' written as character references.
std::string escapeHtml(std::string_view text);

}  // namespace quillon::report
