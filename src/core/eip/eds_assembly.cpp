#include "core/eip/eds_assembly.h"

#include <filesystem>
#include <unordered_map>

#include "core/common/decimal.h"
#include "core/common/number_text.h"
#include "core/eip/eds_file.h"

namespace quillon::eip {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool hasBoth(std::string_view line, char a, char b) {
    return line.find(a) != std::string_view::npos && line.find(b) != std::string_view::npos;
}

// Whether `key`, at its first occurrence in `line`, is followed by a blank or "=" (so that
// "Param1" is not found in "Param10 = ...").
bool keyStartsLine(std::string_view line, std::string_view key) {
    if (key.empty())
        return false;
    const auto at = line.find(key);
    if (at == std::string_view::npos)
        return false;
    const auto after = at + key.size();
    return after < line.size() && (isBlank(line[after]) || line[after] == '=');
}

std::string_view afterFirstEquals(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : trimmed(line.substr(eq + 1));
}

// A ParamN entry ends on a line whose first ";" is its last character; an EnumN entry on any
// line with a ";".
bool endsParamEntry(std::string_view line) {
    const auto semicolon = line.find(';');
    return semicolon != std::string_view::npos && semicolon + 1 == line.size();
}
bool endsEnumEntry(std::string_view line) {
    return line.find(';') != std::string_view::npos;
}

std::string enumKeyOf(std::string_view param) {
    return "Enum" + std::string(param.size() > 5 ? param.substr(5) : std::string_view{});
}

// Limits that keep a hostile file from turning a small input into gigabytes of objects or
// quadratic work. Real EDS files stay far below them.
constexpr std::size_t kMaxMembers = 65535;
constexpr std::size_t kMaxEnumEntriesTotal = 500000;
constexpr std::size_t kMaxCopiedChars = std::size_t{32} << 20;  // text copied for repeats

// A key whose entry the search gave up on (see KeyMatcher::scan).
constexpr std::int64_t kUndetermined = -2;

// Multi-pattern search (Aho-Corasick) over the keys of one lookup: reports every occurrence of
// every key in a line in one pass over its characters.
class KeyMatcher {
  public:
    explicit KeyMatcher(const std::vector<std::string>& keys) : m_keys(keys) {
        m_nodes.emplace_back();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::size_t n = 0;
            for (unsigned char c : keys[k]) {
                auto next = child(n, c);
                if (!next) {
                    m_nodes.emplace_back();
                    next = m_nodes.size() - 1;
                    m_nodes[n].edges.emplace_back(c, *next);
                }
                n = *next;
            }
            m_nodes[n].key = static_cast<std::int64_t>(k);
        }
        // Breadth-first failure and output links.
        std::vector<std::size_t> queue;
        for (auto [c, n] : m_nodes[0].edges)
            queue.push_back(n);
        for (std::size_t qi = 0; qi < queue.size(); ++qi) {
            const std::size_t n = queue[qi];
            for (auto [c, next] : m_nodes[n].edges) {
                std::size_t f = m_nodes[n].fail;
                while (f && !child(f, c))
                    f = m_nodes[f].fail;
                const auto target = child(f, c);
                m_nodes[next].fail = target && *target != next ? *target : 0;
                const std::size_t fn = m_nodes[next].fail;
                m_nodes[next].output = m_nodes[fn].key >= 0 ? fn : m_nodes[fn].output;
                queue.push_back(next);
            }
        }
    }

    // Calls found(key, start) for each occurrence, in order of its end. Each character and
    // each occurrence costs one unit of `work`; false when the work ran out first (only keys
    // that are suffixes of many others, on long lines, get there).
    template <class F>
    bool scan(std::string_view line, std::size_t& work, F&& found) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            while (n && !child(n, c))
                n = m_nodes[n].fail;
            n = child(n, c).value_or(0);
            for (std::size_t o = m_nodes[n].key >= 0 ? n : m_nodes[n].output; o;
                 o = m_nodes[o].output) {
                if (work == 0)
                    return false;
                --work;
                const auto k = static_cast<std::size_t>(m_nodes[o].key);
                found(k, i + 1 - m_keys[k].size());
            }
            if (work == 0)
                return false;
            --work;
        }
        return true;
    }

  private:
    struct Node {
        std::vector<std::pair<unsigned char, std::size_t>> edges;
        std::size_t fail = 0;
        std::size_t output = 0;  // nearest proper suffix node that ends a key (0: none)
        std::int64_t key = -1;
    };

    std::optional<std::size_t> child(std::size_t n, unsigned char c) const {
        for (auto [ec, next] : m_nodes[n].edges)
            if (ec == c)
                return next;
        return std::nullopt;
    }

    const std::vector<std::string>& m_keys;
    std::vector<Node> m_nodes;
};

}  // namespace

std::vector<std::string> splitEdsFields(std::string_view text, std::size_t maxFields) {
    text = trimmed(text);
    if (text.ends_with(';'))
        text = trimmed(text.substr(0, text.size() - 1));
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        std::string field;
        std::size_t q = i;
        while (q < text.size() && isBlank(text[q]))
            ++q;
        if (q < text.size() && text[q] == '"') {
            // Quoted string: "" stands for one quote; text after the closing quote is kept.
            i = q + 1;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        }
        const auto comma = text.find(',', i);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        field += text.substr(i, end - i);
        fields.push_back(std::move(field));
        if (comma == std::string_view::npos || fields.size() >= maxFields)
            break;
        i = comma + 1;
    }
    return fields;
}

std::string Find_Assembly_Object(const std::vector<std::string>& lines, std::string_view key) {
    std::string result;
    bool inSection = false;
    bool started = false;
    for (const auto& raw : lines) {
        const std::string_view line = edsLineContent(raw);
        if (!inSection) {
            inSection = line.find("[Assembly]") != std::string_view::npos;
            continue;
        }
        if (hasBoth(line, '[', ']'))
            break;
        if (!started) {
            if (line.find('=') == std::string_view::npos || !keyStartsLine(line, key))
                continue;
            started = true;
            result = afterFirstEquals(line);
        } else {
            result += line;
        }
        if (line.find(';') != std::string_view::npos)
            break;
    }
    return result;
}

struct EdsParamsIndex::Impl {
    std::vector<std::string> lines;  // the section's lines after the line handling
    std::vector<bool> hasEquals;
    std::vector<std::size_t> nextParamEnd;  // first line >= i that ends a ParamN entry
    std::vector<std::size_t> nextEnumEnd;   // first line >= i that ends an EnumN entry
    std::unordered_map<std::string, std::int64_t> startLine;  // key -> line, -1 not found
    std::unordered_map<std::string, ParamEnumText> entries;
    std::vector<std::size_t> charsBefore;  // characters of the lines before line i
    // Entries of a sound file do not overlap, so reading all of them costs one pass over the
    // section. Entries that never end overlap; this budget bounds the work they can cause.
    std::size_t budget = 0;

    // The entry starting at line `start`, or nullopt when it would exceed the budget.
    std::size_t scanWork = 0;  // the same for the key search

    std::optional<std::string> entryText(std::int64_t start,
                                         const std::vector<std::size_t>& nextEnd) {
        if (start < 0)
            return std::string();
        const auto s = static_cast<std::size_t>(start);
        const std::size_t end = std::min(nextEnd[s], lines.size() - 1);
        const std::size_t length = charsBefore[end + 1] - charsBefore[s];
        if (length > budget)
            return std::nullopt;
        budget -= length;
        std::string text(afterFirstEquals(lines[s]));
        for (std::size_t i = s + 1; i <= end; ++i)
            text += lines[i];
        return text;
    }
};

EdsParamsIndex::EdsParamsIndex(const std::vector<std::string>& rawLines)
    : m(std::make_unique<Impl>()) {
    bool inSection = false;
    for (const auto& raw : rawLines) {
        const std::string_view line = edsLineContent(raw);
        if (!inSection) {
            inSection = line.find("[Params]") != std::string_view::npos;
            continue;
        }
        if (hasBoth(line, '[', ']'))
            break;
        m->lines.emplace_back(line);
    }
    const std::size_t n = m->lines.size();
    m->charsBefore.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        m->charsBefore[i + 1] = m->charsBefore[i] + m->lines[i].size();
    m->budget = 16 * m->charsBefore[n] + (std::size_t{1} << 20);
    m->scanWork = 64 * m->charsBefore[n] + (std::size_t{1} << 22);
    m->hasEquals.resize(n);
    m->nextParamEnd.assign(n + 1, n);
    m->nextEnumEnd.assign(n + 1, n);
    for (std::size_t i = n; i-- > 0;) {
        const std::string& l = m->lines[i];
        m->hasEquals[i] = l.find('=') != std::string::npos;
        m->nextParamEnd[i] = endsParamEntry(l) ? i : m->nextParamEnd[i + 1];
        m->nextEnumEnd[i] = endsEnumEntry(l) ? i : m->nextEnumEnd[i + 1];
    }
}

EdsParamsIndex::~EdsParamsIndex() = default;

void EdsParamsIndex::lookup(const std::vector<std::string>& params) {
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::size_t> keyIds;
    auto want = [&](const std::string& key) {
        if (key.empty() || m->startLine.contains(key) || keyIds.contains(key))
            return;
        keyIds.emplace(key, keys.size());
        keys.push_back(key);
    };
    for (const auto& p : params) {
        want(p);
        want(enumKeyOf(p));
    }
    if (keys.empty())
        return;

    // One pass over the section: a key's entry starts at the first line that has "=" and in
    // which the key's first occurrence is followed by a blank or "=".
    std::vector<std::int64_t> start(keys.size(), -1);
    std::vector<std::int64_t> seenInLine(keys.size(), -1);
    std::size_t open = keys.size();
    const KeyMatcher matcher(keys);
    for (std::size_t i = 0; i < m->lines.size() && open; ++i) {
        if (!m->hasEquals[i])
            continue;
        const std::string& line = m->lines[i];
        const auto lineNo = static_cast<std::int64_t>(i);
        const bool complete = matcher.scan(line, m->scanWork, [&](std::size_t k, std::size_t at) {
            if (seenInLine[k] == lineNo)
                return;  // only the first occurrence in a line counts
            seenInLine[k] = lineNo;
            if (start[k] >= 0)
                return;
            const std::size_t after = at + keys[k].size();
            if (after < line.size() && (isBlank(line[after]) || line[after] == '=')) {
                start[k] = lineNo;
                --open;
            }
        });
        if (!complete) {
            for (auto& st : start)
                if (st < 0)
                    st = kUndetermined;
            break;
        }
    }
    for (std::size_t k = 0; k < keys.size(); ++k)
        m->startLine[keys[k]] = start[k];
}

ParamEnumText EdsParamsIndex::get(std::string_view Param) {
    const std::string param(Param);
    if (const auto it = m->entries.find(param); it != m->entries.end())
        return it->second;
    const std::string enumKey = enumKeyOf(param);
    if (!m->startLine.contains(param) || !m->startLine.contains(enumKey))
        lookup({param});
    auto startOf = [&](const std::string& key) {
        const auto it = m->startLine.find(key);
        return it == m->startLine.end() ? std::int64_t{-1} : it->second;
    };
    auto paramText = m->entryText(startOf(param), m->nextParamEnd);
    auto enumText = m->entryText(startOf(enumKey), m->nextEnumEnd);
    ParamEnumText t;
    if (paramText && enumText && startOf(param) != kUndetermined &&
        startOf(enumKey) != kUndetermined) {
        t.Param = std::move(*paramText);
        t.EnumStr = std::move(*enumText);
    } else {
        t.unreadable = true;
    }
    m->entries.emplace(param, t);
    return t;
}

ParamEnumText find_Param_Enum_Object(std::string_view Param,
                                     const std::vector<std::string>& lines) {
    EdsParamsIndex index(lines);
    return index.get(Param);
}

namespace {

// "<file>: <text>", the file named without its folder.
Error decodeError(const TTargetConfig& tc, const std::string& text) {
    const std::string file = std::filesystem::path(tc.FileName).filename().string();
    return Error{(file.empty() ? std::string() : file + ": ") + text};
}

Error parameterError(const TTargetConfig& tc, const std::string& param, const std::string& what) {
    return decodeError(tc, "parameter " + param +
                               (tc.Format.empty() ? std::string() : " of " + tc.Format) + " " +
                               what);
}

std::int64_t integerField(std::string_view field) {
    return parseNumberText(trimmed(field), {.wide = true}).value_or(0);
}

double realField(std::string_view field, char decimalSeparator) {
    const std::string text = Set_Decimal_Separator(trimmed(field), decimalSeparator);
    return parseRealText(text, decimalSeparator).value_or(0.0);
}

}  // namespace

Status DecodeAssemblyObj(TTargetConfig& tc, std::string_view AssemObj, EdsParamsIndex& params,
                         char decimalSeparator) {
    const std::vector<std::string> fields = splitEdsFields(AssemObj);
    if (fields.size() <= 6)
        return {};
    const std::size_t pairs = (fields.size() - 6) / 2;
    if (pairs > kMaxMembers)
        return decodeError(
            tc, "assembly " + tc.Format + " has more members than a configuration can hold");
    tc.AO_Name = fields[0];
    tc.AO_SizeBit = fields[2];
    tc.ListParamObject.clear();
    tc.ListParamObject.reserve(pairs);
    std::vector<std::string> names;
    for (std::size_t k = 0; k < pairs; ++k) {
        TTC_ParamObj p;
        // Blanks around a member's size and reference ("16, Param1") are not part of them.
        p.BitSize = trimmed(fields[6 + 2 * k]);
        p.ParamName = trimmed(fields[7 + 2 * k]);
        if (!p.ParamName.empty())
            names.push_back(p.ParamName);
        tc.ListParamObject.push_back(std::move(p));
    }
    params.lookup(names);

    std::unordered_map<std::string, std::size_t> firstMember;
    std::size_t enumEntries = 0;
    std::size_t copiedChars = 0;
    for (std::size_t k = 0; k < tc.ListParamObject.size(); ++k) {
        TTC_ParamObj& p = tc.ListParamObject[k];
        if (p.ParamName.empty()) {
            p.Empty = true;
            p.DataSizeByte = parseNumberText(p.BitSize).value_or(0) / 8;
            continue;
        }
        if (const auto it = firstMember.find(p.ParamName); it != firstMember.end()) {
            const TTC_ParamObj& q = tc.ListParamObject[it->second];
            enumEntries += q.ListEnum.size();
            copiedChars += q.Name.size();
            for (const auto& e : q.ListEnum)
                copiedChars += 2 * e.Description.size();
            if (enumEntries > kMaxEnumEntriesTotal || copiedChars > kMaxCopiedChars)
                return parameterError(tc, p.ParamName, "is repeated with too much data");
            p.Name = q.Name;
            p.DataSizeByte = q.DataSizeByte;
            p.DataType = q.DataType;
            p.Min = q.Min;
            p.Max = q.Max;
            p.Default = q.Default;
            p.Value = q.Value;
            p.MinReal = q.MinReal;
            p.MaxReal = q.MaxReal;
            p.DefaultReal = q.DefaultReal;
            p.ValueReal = q.ValueReal;
            p.Enum = q.Enum;
            p.ListEnum = q.ListEnum;
            p.EnumString = q.EnumString;
            continue;
        }
        firstMember.emplace(p.ParamName, k);

        const ParamEnumText text = params.get(p.ParamName);
        if (text.unreadable)
            return parameterError(tc, p.ParamName,
                                  "cannot be read: the [Params] entries do not end with \";\"");
        if (text.Param.empty())
            return parameterError(tc, p.ParamName, "has no entry in [Params]");
        // Fields 1 to 12 are all that is read of a parameter entry.
        const std::vector<std::string> f = splitEdsFields(text.Param, 12);
        if (f.size() < 12)
            return parameterError(
                tc, p.ParamName,
                "has " + std::to_string(f.size()) + " fields in [Params], fewer than 12");
        p.Name = f[6];
        if (!trimmed(f[5]).empty())
            p.DataSizeByte = static_cast<std::int32_t>(integerField(f[5]));
        if (!trimmed(f[4]).empty())
            p.DataType = static_cast<std::int32_t>(integerField(f[4]));
        if (p.isReal()) {
            if (!trimmed(f[9]).empty())
                p.MinReal = realField(f[9], decimalSeparator);
            if (!trimmed(f[10]).empty())
                p.MaxReal = realField(f[10], decimalSeparator);
            if (!trimmed(f[11]).empty())
                p.DefaultReal = realField(f[11], decimalSeparator);
            p.ValueReal = p.DefaultReal;
        } else {
            if (!trimmed(f[9]).empty())
                p.Min = integerField(f[9]);
            if (!trimmed(f[10]).empty())
                p.Max = integerField(f[10]);
            if (!trimmed(f[11]).empty())
                p.Default = integerField(f[11]);
            p.Value = p.Default;
        }

        if (text.EnumStr.empty())
            continue;
        p.Enum = true;
        const std::vector<std::string> e = splitEdsFields(text.EnumStr);
        enumEntries += e.size() / 2;
        if (enumEntries > kMaxEnumEntriesTotal)
            return parameterError(tc, p.ParamName, "has too many enum entries");
        for (std::size_t j = 0; j + 1 < e.size(); j += 2) {
            TTC_EnumObj en;
            en.Value = static_cast<std::int32_t>(parseNumberText(trimmed(e[j])).value_or(0));
            en.Description = trimmed(e[j + 1]);
            p.EnumString.push_back(en.Description);
            p.ListEnum.push_back(std::move(en));
        }
    }
    return {};
}

Status DecodeTargetConf(TTargetConfig& tc, const std::vector<std::string>& lines,
                        char decimalSeparator) {
    const std::string assembly = Find_Assembly_Object(lines, tc.Format);
    EdsParamsIndex params(lines);
    return DecodeAssemblyObj(tc, assembly, params, decimalSeparator);
}

Status DecodeTargetConf(TTargetConfig& tc, char decimalSeparator) {
    const auto lines = readEdsLines(tc.FileName);
    if (!lines)
        return {};
    return DecodeTargetConf(tc, *lines, decimalSeparator);
}

}  // namespace quillon::eip
