#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::cli {

// Writes one JSON document while its values are produced, without holding the document: objects
// and arrays are opened and closed in order, each value written at once. The layout is
// nlohmann's dump with an indent of 2 (empty objects and arrays as {} and []).
class JsonStream {
  public:
    explicit JsonStream(std::ostream& out) : m_out(out) {}

    // An object or array: as the document, as an array element (no key) or as a member.
    void beginObject(std::string_view key = {}) { open(key, '{'); }
    void beginArray(std::string_view key = {}) { open(key, '['); }
    void end() {
        const Level level = m_levels.back();
        m_levels.pop_back();
        if (level.items > 0) {
            m_out << '\n';
            indent();
        }
        m_out << (level.object ? '}' : ']');
        if (m_levels.empty())
            m_out << '\n';
    }

    // One value (a member when `key` is given).
    template <class T>
    void value(std::string_view key, const T& v) {
        item(key);
        m_out << nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    template <class T>
    void value(const T& v) {
        value({}, v);
    }
    // null when `v` is empty.
    template <class T>
    void optional(std::string_view key, const std::optional<T>& v) {
        if (v)
            value(key, *v);
        else
            value(key, nullptr);
    }

  private:
    struct Level {
        bool object;
        int items = 0;
    };

    void indent() {
        for (std::size_t i = 0; i < m_levels.size(); ++i)
            m_out << "  ";
    }

    void item(std::string_view key) {
        if (m_levels.empty())
            return;
        Level& level = m_levels.back();
        m_out << (level.items++ ? ",\n" : "\n");
        indent();
        if (level.object)
            m_out << nlohmann::json(key).dump(-1, ' ', false,
                                              nlohmann::json::error_handler_t::replace)
                  << ": ";
    }

    void open(std::string_view key, char bracket) {
        item(key);
        m_out << bracket;
        m_levels.push_back({bracket == '{'});
    }

    std::ostream& m_out;
    std::vector<Level> m_levels;
};

}  // namespace quillon::cli
