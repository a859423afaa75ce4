/*
 * Decodes an EDS file's assembly and parameter entries into a target configuration's list of
 * parameters. Entries are found by key in the [Assembly] and [Params] sections. KeyMatcher, an
 * Aho-Corasick automaton, finds every wanted key in one pass over each line, findEntryStarts
 * records where each entry begins, and entryAt copies the entry's text up to its ending ';'.
 * EdsParamsIndex caches these starts and texts and holds budgets, shared by all lookups on one
 * index, that stop oversized or endless entries. DecodeAssemblyObj splits an assembly into member
 * pairs, has AssemblyFlattener replace nested assemblies by their members, and then fills each
 * parameter from its Param and Enum entries, copying repeated parameters from their first
 * occurrence.
 */
#include "core/eip/eds_assembly.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "core/common/decimal.h"
#include "core/common/number_text.h"
#include "core/common/utf8_path.h"
#include "core/eip/eds_file.h"

namespace quillon::eip {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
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
    // A key that ends the line has nothing after it and does not count.
    return after < line.size() && (isBlank(line[after]) || line[after] == '=');
}

std::string_view afterFirstEquals(std::string_view line) {
    const auto eq = line.find('=');
    // The result is everything after the first '=', trimmed, and is empty when the line has no
    // '='.
    return eq == std::string_view::npos ? std::string_view{} : common::trimmed(line.substr(eq + 1));
}

// A ParamN entry ends on a line whose first ";" is its last character; an EnumN entry on any
// line with a ";".
bool endsParamEntry(std::string_view line) {
    const auto semicolon = line.find(';');
    // For example, "a; b" does not end a Param entry, while "a, b;" does.
    return semicolon != std::string_view::npos && semicolon + 1 == line.size();
}
bool endsEnumEntry(std::string_view line) {
    return line.find(';') != std::string_view::npos;
}

std::string enumKeyOf(std::string_view param) {
    // The characters after the first five are kept, so "Param12" gives "Enum12", and a name of
    // five characters or fewer gives just "Enum".
    return "Enum" + std::string(param.size() > 5 ? param.substr(5) : std::string_view{});
}

// Limits that keep a hostile file from turning a small input into gigabytes of objects or
// quadratic work. Real EDS files stay far below them.
constexpr std::size_t kMaxMembers = 65535;
// The limit counts enum entries over one decode, including entries copied for repeated parameters.
constexpr std::size_t kMaxEnumEntriesTotal = 500000;
// The limit is 32 MiB of names and descriptions copied for repeated parameters in one decode.
constexpr std::size_t kMaxCopiedChars = std::size_t{32} << 20;  // text copied for repeats

// A key whose entry the search gave up on (see KeyMatcher::scan).
constexpr std::int64_t kUndetermined = -2;

// Multi-pattern search (Aho-Corasick) over the keys of one lookup: reports every occurrence of
// every key in a line in one pass over its characters.
class KeyMatcher {
  public:
    // Builds a trie of the keys: node 0 is the root, each node keeps its outgoing edges in a list,
    // and the node that ends key k stores k.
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
        // Depth-one nodes keep fail 0, the root, and every node is handled in breadth-first order,
        // so each node's fail link exists before its children need it.
        for (auto [c, n] : m_nodes[0].edges)
            queue.push_back(n);
        for (std::size_t qi = 0; qi < queue.size(); ++qi) {
            const std::size_t n = queue[qi];
            for (auto [c, next] : m_nodes[n].edges) {
                std::size_t f = m_nodes[n].fail;
                // Fail links are followed from the parent's own link until a node with an edge on
                // c turns up; that edge leads to the longest proper suffix present in the trie.
                while (f && !child(f, c))
                    f = m_nodes[f].fail;
                const auto target = child(f, c);
                // The fail link is the node reached on c, or the root when there is none.
                m_nodes[next].fail = target && *target != next ? *target : 0;
                const std::size_t fn = m_nodes[next].fail;
                // output points to the nearest node on the fail chain that ends a key, so scan can
                // list every key ending at a position without walking the whole chain.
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
        // Each character drops along fail links until an edge on c exists, then takes that edge or
        // restarts at the root.
        std::size_t n = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            while (n && !child(n, c))
                n = m_nodes[n].fail;
            n = child(n, c).value_or(0);
            // This node's key is reported if it ends one, then each key on the output chain; keys
            // "Param1" and "am1" are both reported at the '1' of "Param1", with starts 0 and 3.
            for (std::size_t o = m_nodes[n].key >= 0 ? n : m_nodes[n].output; o;
                 o = m_nodes[o].output) {
                // The budget is checked before every report and every character, so a scan stops
                // within one unit of it; findEntryStarts turns a false into kUndetermined.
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
        // Index in the key list of the key that ends at this node, or -1 when none does.
        std::int64_t key = -1;
    };

    // The node's edges are searched linearly.
    std::optional<std::size_t> child(std::size_t n, unsigned char c) const {
        for (auto [ec, next] : m_nodes[n].edges)
            if (ec == c)
                return next;
        return std::nullopt;
    }

    // This holds a reference to the caller's key list, so the keys must outlive the matcher.
    const std::vector<std::string>& m_keys;
    std::vector<Node> m_nodes;
};

}  // namespace

bool namesAssembly(std::string_view name) {
    // A name qualifies only when "Assem" is followed by one or more ASCII digits, as in
    // "Assem100"; "Assem" alone or "Assem1a" does not name an assembly.
    if (!name.starts_with("Assem") || name.size() == 5)
        return false;
    for (char c : name.substr(5))
        if (c < '0' || c > '9')
            return false;
    return true;
}

void splitEdsFieldViews(std::string_view text, std::vector<EdsFieldView>& fields,
                        std::size_t maxFields) {
    // The fields are views into text, and base keeps each start relative to the untrimmed input,
    // so callers can point into the original line.
    fields.clear();
    const char* const origin = text.data();
    text = common::trimmed(text);
    // One trailing ';' that ends the entry is dropped, together with the blanks around it.
    if (text.ends_with(';'))
        text = common::trimmed(text.substr(0, text.size() - 1));
    const auto base = static_cast<std::size_t>(text.data() - origin);
    std::size_t i = 0;
    while (true) {
        std::size_t q = i;
        while (q < text.size() && isBlank(text[q]))
            ++q;
        const bool quoted = q < text.size() && text[q] == '"';
        // An unquoted field looks for its comma from the field's start; a quoted field looks from
        // past its closing quote, so commas inside the string do not split it.
        std::size_t after = i;  // where the search for the separating comma starts
        if (quoted) {
            // "" stands for one quote inside the string.
            after = q + 1;
            while (after < text.size()) {
                if (text[after] == '"') {
                    // A doubled quote is stepped over as a literal quote, so "a""b" stays one
                    // string.
                    if (after + 1 < text.size() && text[after + 1] == '"') {
                        after += 2;
                        continue;
                    }
                    ++after;
                    break;
                }
                ++after;
            }
        }
        // Any text after the closing quote and before the comma stays in the field's raw text.
        const auto comma = text.find(',', after);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        // raw keeps the leading blanks and the quotes, and start points at the first non-blank
        // character.
        fields.push_back({text.substr(i, end - i), base + q, quoted});
        // Once maxFields fields are taken the split stops, and the text after the last field's
        // comma is dropped.
        if (comma == std::string_view::npos || fields.size() >= maxFields)
            break;
        i = comma + 1;
    }
}

// An unquoted field is returned raw, blanks included. A quoted field loses its leading blanks and
// quotes, "" becomes ", and any text after the closing quote is appended, so `  "a""b" x` gives
// `a"b x`.
std::string edsFieldValue(const EdsFieldView& field) {
    if (!field.quoted)
        return std::string(field.raw);
    const std::string_view raw = field.raw;
    std::size_t i = 0;
    while (isBlank(raw[i]))
        ++i;
    ++i;  // the opening quote
    std::string value;
    value.reserve(raw.size() - i);
    while (i < raw.size()) {
        if (raw[i] == '"') {
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
                value += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        value += raw[i++];
    }
    value += raw.substr(i);
    return value;
}

std::string edsFieldValue(std::string_view field) {
    // quoted is worked out again from the first non-blank character, so a lone field is read the
    // same way splitEdsFieldViews would read it.
    std::size_t q = 0;
    while (q < field.size() && isBlank(field[q]))
        ++q;
    return edsFieldValue(EdsFieldView{field, q, q < field.size() && field[q] == '"'});
}

std::vector<std::string> splitEdsFields(std::string_view text, std::size_t maxFields,
                                        std::vector<std::size_t>* fieldStarts) {
    std::vector<EdsFieldView> views;
    views.reserve(std::min<std::size_t>(maxFields, 16));
    splitEdsFieldViews(text, views, maxFields);
    std::vector<std::string> fields;
    fields.reserve(views.size());
    for (const EdsFieldView& v : views) {
        // fieldStarts gets each field's offset in text appended to whatever it already held.
        if (fieldStarts)
            fieldStarts->push_back(v.start);
        fields.push_back(edsFieldValue(v));
    }
    return fields;
}

// A linear scan of [Assembly] for the first line that has '=' and on which key is followed by a
// blank or '='. The text after its '=' is joined with the following lines up to and including the
// first line with ';'. The result is empty when the section or the key is missing.
std::string Find_Assembly_Object(const EdsText& eds, std::string_view key) {
    std::string result;
    if (!eds.assembly.found)
        return result;
    bool started = false;
    EdsLineCursor cursor(eds.section(eds.assembly));
    std::string_view raw;
    while (cursor.next(raw)) {
        const std::string_view line = edsLineContent(raw);
        if (!started) {
            if (line.find('=') == std::string_view::npos || !keyStartsLine(line, key))
                continue;
            started = true;
            result = afterFirstEquals(line);
        } else {
            // Continuation lines are appended with no separator, in the form edsLineContent
            // returns them.
            result += line;
        }
        if (line.find(';') != std::string_view::npos)
            break;
    }
    return result;
}

std::string Find_Assembly_Object(const std::vector<std::string>& lines, std::string_view key) {
    // The lines are joined and scanned again as one text on every call.
    return Find_Assembly_Object(scanEdsText(joinLines(lines)), key);
}

namespace {

// The first line of every key's entry in a section: the first line that has "=" and in which
// the key's first occurrence is followed by a blank or "=". Offsets into the section; -1 when
// not found; kUndetermined for all keys still open when `work` ran out.
std::vector<std::int64_t> findEntryStarts(
    std::string_view section, const std::vector<std::string>& keys, std::size_t& work,
    const std::vector<EdsText::LineContent>* candidates = nullptr, std::size_t base = 0) {
    // start holds the answer for each key. seenInLine records the line where a key was last
    // reported, so only its first occurrence in a line is judged. open counts the keys still
    // unplaced, so the search can stop early.
    std::vector<std::int64_t> start(keys.size(), -1);
    std::vector<std::int64_t> seenInLine(keys.size(), -1);
    std::size_t open = keys.size();
    const KeyMatcher matcher(keys);
    // The section's lines after the line handling, or only the candidates: the contents of the
    // lines with "=" (offsets in the text, `base` being the section's). An entry found in a
    // candidate starts at its content, which reads as the same line.
    EdsLineCursor cursor(section);
    std::size_t next = 0;
    std::size_t lineStart = 0;
    // Yields the next line that has '=' and sets lineStart to its offset in section; with
    // candidates, it takes them in order and converts their text offsets by subtracting base.
    auto nextLine = [&](std::string_view& line) {
        if (candidates) {
            if (next >= candidates->size())
                return false;
            // The candidates lie scattered over a large text: ask for the lines a few ahead,
            // so that their reads overlap instead of waiting one after another.
            constexpr std::size_t kAhead = 16;
            if (next + kAhead < candidates->size())
                __builtin_prefetch(section.data() + ((*candidates)[next + kAhead].offset - base));
            const auto& c = (*candidates)[next++];
            // For example, a candidate at text offset 5000 in a section that begins at 4800 starts
            // at 200 in section.
            lineStart = c.offset - base;
            line = section.substr(lineStart, c.size);
            return true;
        }
        std::string_view raw;
        while (true) {
            lineStart = cursor.position();
            if (!cursor.next(raw))
                return false;
            line = edsLineContent(raw);
            if (line.find('=') != std::string_view::npos)
                return true;
        }
    };
    std::string_view line;
    std::int64_t lineNo = -1;
    // The search stops once every key has a start or the lines run out; a key that is never found
    // stays -1.
    while (open && nextLine(line)) {
        ++lineNo;
        const bool complete = matcher.scan(line, work, [&](std::size_t k, std::size_t at) {
            // A first occurrence not followed by a blank or '=' still marks the key as seen for
            // this line, so a later, well-formed occurrence on the same line is not taken, which
            // matches keyStartsLine.
            if (seenInLine[k] == lineNo)
                return;  // only the first occurrence in a line counts
            seenInLine[k] = lineNo;
            // Only the first qualifying line counts for a key.
            if (start[k] >= 0)
                return;
            const std::size_t after = at + keys[k].size();
            if (after < line.size() && (isBlank(line[after]) || line[after] == '=')) {
                start[k] = static_cast<std::int64_t>(lineStart);
                --open;
            }
        });
        if (!complete) {
            // Every key still open becomes kUndetermined, even one whose entry might lie further
            // on, while starts already found are kept.
            for (auto& st : start)
                if (st < 0)
                    st = kUndetermined;
            break;
        }
    }
    return start;
}

// The entry that starts at offset `start` of `section`: the text after the first "=" of its
// first line, then the following lines unchanged, up to the first line (the first included)
// for which `ends` holds, or the end of the section. nullopt when its lines have more than
// `budget` characters; otherwise their characters are taken from the budget.
template <class Ends>
std::optional<std::string> entryAt(std::string_view section, std::int64_t start,
                                   std::size_t& budget, Ends ends) {
    // A key with no entry, and also one marked kUndetermined, gives empty text and uses no budget;
    // callers test for kUndetermined themselves.
    if (start < 0)
        return std::string();
    EdsLineCursor cursor(section.substr(static_cast<std::size_t>(start)));
    std::string_view raw;
    std::string text;
    std::size_t length = 0;
    bool first = true;
    while (cursor.next(raw)) {
        const std::string_view line = edsLineContent(raw);
        // Each line's whole content counts against the budget, the first line in full even though
        // only its text after '=' is kept; with 100 left, lines of 60 and 50 give nullopt and
        // leave the budget unchanged.
        length += line.size();
        if (length > budget)
            return std::nullopt;
        if (first)
            text = afterFirstEquals(line);
        else
            text += line;
        first = false;
        if (ends(line))
            break;
    }
    // The budget is charged only when the entry was read to its end.
    budget -= length;
    return text;
}

}  // namespace

struct EdsParamsIndex::Impl {
    std::optional<EdsText> owned;  // when built from lines
    const EdsText* eds = nullptr;
    std::string_view params;                                  // the "[Params]" section
    // Entry offsets of the keys looked up so far, with -1 for a key without an entry and
    // kUndetermined when the search ran out; a key absent from the map has never been looked up.
    std::unordered_map<std::string, std::int64_t> startLine;  // key -> entry offset, -1 none
    // Texts kept by get when keep is set, returned unchanged on later calls.
    std::unordered_map<std::string, ParamEnumText> entries;
    // Entries of a sound file do not overlap, so reading all of them costs one pass over the
    // section. Entries that never end overlap; these budgets bound the work they can cause.
    std::size_t budget = 0;
    std::size_t scanWork = 0;  // the same for the key search
    std::size_t assemblyBudget = 0;
    std::size_t assemblyScanWork = 0;

    void init(const EdsText& text) {
        eds = &text;
        if (text.params.found)
            params = text.section(text.params);
        // The budgets grow with the section, at 16 copied characters and 64 search steps per
        // content character on top of a fixed floor; a 1000-character [Params] gets 16000 +
        // 1048576 characters.
        budget = 16 * text.params.contentChars + (std::size_t{1} << 20);
        scanWork = 64 * text.params.contentChars + (std::size_t{1} << 22);
        assemblyBudget = 16 * text.assembly.contentChars + (std::size_t{1} << 20);
        assemblyScanWork = 64 * text.assembly.contentChars + (std::size_t{1} << 22);
    }
};

EdsParamsIndex::EdsParamsIndex(const EdsText& eds) : m(std::make_unique<Impl>()) {
    m->init(eds);
}

EdsParamsIndex::EdsParamsIndex(const std::vector<std::string>& lines)
    : m(std::make_unique<Impl>()) {
    // The index owns the text scanned from the lines, and init points eds at it, so owned must be
    // set before init is called.
    m->owned = scanEdsText(joinLines(lines));
    m->init(*m->owned);
}

EdsParamsIndex::~EdsParamsIndex() = default;

void EdsParamsIndex::lookup(const std::vector<std::string>& params) {
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::size_t> keyIds;
    // Keys that are empty, already resolved or repeated are skipped, so each lookup searches only
    // for new keys.
    auto want = [&](const std::string& key) {
        if (key.empty() || m->startLine.contains(key) || keyIds.contains(key))
            return;
        keyIds.emplace(key, keys.size());
        keys.push_back(key);
    };
    for (const auto& p : params) {
        want(p);
        // Each parameter's Enum key is searched for along with it.
        want(enumKeyOf(p));
    }
    if (keys.empty())
        return;
    // Only the [Params] lines with '=' recorded by the scan are searched, and their offsets in the
    // whole text are turned into section offsets using the section's beginning.
    const auto start = findEntryStarts(m->params, keys, m->scanWork, &m->eds->paramsEntryLines,
                                       m->eds->params.begin);
    for (std::size_t k = 0; k < keys.size(); ++k)
        m->startLine[keys[k]] = start[k];
}

ParamEnumText EdsParamsIndex::get(std::string_view Param, bool keep) {
    const std::string param(Param);
    // An entry that was kept is returned straight from the cache.
    if (const auto it = m->entries.find(param); it != m->entries.end())
        return it->second;
    const std::string enumKey = enumKeyOf(param);
    auto startOf = [&](const std::string& key) {
        const auto it = m->startLine.find(key);
        return it == m->startLine.end() ? std::optional<std::int64_t>() : it->second;
    };
    auto paramStart = startOf(param);
    auto enumStart = startOf(enumKey);
    // Keys not yet resolved are searched now for this one parameter; value_or(-1) covers a key the
    // search skips, so an empty name reads as having no entry.
    if (!paramStart || !enumStart) {
        lookup({param});
        paramStart = startOf(param).value_or(-1);
        enumStart = startOf(enumKey).value_or(-1);
    }
    // Param entries end on a line whose only ';' is its last character, and Enum entries on any
    // line with ';'; both draw on the one shared budget.
    auto paramText = entryAt(m->params, *paramStart, m->budget, endsParamEntry);
    auto enumText = entryAt(m->params, *enumStart, m->budget, endsEnumEntry);
    ParamEnumText t;
    // If either entry exhausted the budget or its search ran out, the result is marked unreadable
    // and its texts stay empty.
    if (paramText && enumText && *paramStart != kUndetermined && *enumStart != kUndetermined) {
        t.Param = std::move(*paramText);
        t.EnumStr = std::move(*enumText);
    } else {
        t.unreadable = true;
    }
    if (keep)
        m->entries.emplace(param, t);
    return t;
}

std::optional<std::vector<std::string>> EdsParamsIndex::assemblies(
    const std::vector<std::string>& keys) {
    // When the file has no [Assembly] section, every key gets empty text.
    std::vector<std::string> texts(keys.size());
    if (!m->eds->assembly.found || keys.empty())
        return texts;
    const std::string_view section = m->eds->section(m->eds->assembly);
    // Each call searches the whole assembly section under its own shared work and budget, and
    // returns nothing at all if any key could not be settled.
    const auto start = findEntryStarts(section, keys, m->assemblyScanWork);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (start[k] == kUndetermined)
            return std::nullopt;
        auto text = entryAt(section, start[k], m->assemblyBudget, endsEnumEntry);
        if (!text)
            return std::nullopt;
        texts[k] = std::move(*text);
    }
    return texts;
}

ParamEnumText find_Param_Enum_Object(std::string_view Param,
                                     const std::vector<std::string>& lines) {
    EdsParamsIndex index(lines);
    return index.get(Param);
}

namespace {

// "<file>: <text>", the file named without its folder.
common::Error decodeError(const TTargetConfig& tc, const std::string& text) {
    // The file name is cut to its last component, so "dir/dev.eds" gives the prefix "dev.eds: ",
    // and there is no prefix when FileName is empty.
    const std::string file = common::pathToUtf8(common::pathFromUtf8(tc.FileName).filename());
    return common::Error{(file.empty() ? std::string() : file + ": ") + text};
}

common::Error parameterError(const TTargetConfig& tc, const std::string& param,
                             const std::string& what) {
    // For example: "dev.eds: parameter Param3 of Assem100 has no entry in [Params]".
    return decodeError(tc, "parameter " + param +
                               (tc.Format.empty() ? std::string() : " of " + tc.Format) + " " +
                               what);
}

std::int64_t integerField(std::string_view field) {
    // Empty or unreadable text reads as 0.
    return common::parseNumberText(common::trimmed(field), {.wide = true}).value_or(0);
}

double realField(std::string_view field, char decimalSeparator) {
    // Unreadable text gives 0.0.
    const std::string text =
        common::Set_Decimal_Separator(common::trimmed(field), decimalSeparator);
    return common::parseRealText(text, decimalSeparator).value_or(0.0);
}

}  // namespace

namespace {

struct Member {
    std::string bits;
    std::string name;
};

// The member pairs of an assembly's fields (from field 7 on); blanks around a member's size
// and reference ("16, Param1") are not part of them.
std::vector<Member> membersOf(const std::vector<std::string>& fields) {
    std::vector<Member> members;
    // Fields 1 to 6 belong to the assembly itself, and a last field without a partner is dropped,
    // so 11 fields give 2 members.
    if (fields.size() <= 6)
        return members;
    const std::size_t pairs = (fields.size() - 6) / 2;
    members.reserve(pairs);
    for (std::size_t k = 0; k < pairs; ++k)
        members.push_back({std::string(common::trimmed(fields[6 + 2 * k])),
                           std::string(common::trimmed(fields[7 + 2 * k]))});
    return members;
}

// Replaces the members that name assemblies by those assemblies' members, recursively.
class AssemblyFlattener {
  public:
    AssemblyFlattener(const TTargetConfig& tc, EdsParamsIndex& params)
        : m_tc(tc), m_params(params) {}

    common::Status flatten(std::vector<Member>& members) {
        // A list that names no assembly is left as it is, with no search at all.
        bool nested = false;
        for (const auto& m : members)
            nested = nested || namesAssembly(m.name);
        if (!nested)
            return {};
        if (common::Status s = lookUp(members))
            return s;
        std::vector<Member> flat;
        // The chain starts with the top assembly's own name, so a member that names it is reported
        // as containing itself.
        std::vector<std::string> chain = {m_tc.Format};
        if (common::Status s = expand(members, 0, chain, flat))
            return s;
        members = std::move(flat);
        return {};
    }

  private:
    // Finds the entries of the nested assemblies level by level, one pass per level.
    common::Status lookUp(const std::vector<Member>& top) {
        std::vector<std::string> frontier;
        // Each assembly name not yet looked up is collected once per level.
        auto collect = [&](const std::vector<Member>& list) {
            for (const auto& m : list)
                if (namesAssembly(m.name) && !m_entries.contains(m.name) &&
                    std::find(frontier.begin(), frontier.end(), m.name) == frontier.end())
                    frontier.push_back(m.name);
        };
        collect(top);
        // Each level fetches all of its names with one assemblies call, and the names found inside
        // them form the next level, up to kMaxAssemblyNesting levels.
        for (int level = 1; level <= kMaxAssemblyNesting && !frontier.empty(); ++level) {
            const auto texts = m_params.assemblies(frontier);
            if (!texts)
                return decodeError("the [Assembly] entries of " + m_tc.Format +
                                   " cannot be read: they do not end with \";\"");
            const std::vector<std::string> keys = std::move(frontier);
            frontier.clear();
            for (std::size_t k = 0; k < keys.size(); ++k) {
                Entry e;
                // Empty text means the key has no entry, and expand reports that only when it
                // reaches such a member.
                e.found = !(*texts)[k].empty();
                e.members = membersOf(splitEdsFields((*texts)[k]));
                m_entries.emplace(keys[k], std::move(e));
            }
            for (const auto& key : keys)
                collect(m_entries[key].members);
        }
        return {};
    }

    common::Status expand(const std::vector<Member>& list, int depth,
                          std::vector<std::string>& chain, std::vector<Member>& out) {
        for (const auto& m : list) {
            // Every member visited, whether a leaf or an assembly, counts against kMaxVisits,
            // which bounds the walk even when one assembly is shared many times.
            if (++m_visited > kMaxVisits)
                return decodeError("assembly " + m_tc.Format +
                                   " nests more members than a configuration can hold");
            if (!namesAssembly(m.name)) {
                if (out.size() >= kMaxMembers)
                    return decodeError("assembly " + m_tc.Format +
                                       " has more members than a configuration can hold");
                out.push_back(m);
                continue;
            }
            // chain holds the assemblies on the current path, so a name met again on it is a
            // cycle, such as Assem1 -> Assem2 -> Assem1.
            if (std::find(chain.begin(), chain.end(), m.name) != chain.end())
                return assemblyError(m.name, "contains itself");
            const auto it = m_entries.find(m.name);
            // A name that was never looked up lay beyond the levels lookUp fetched, so it is
            // reported as nested too deep.
            if (depth + 1 > kMaxAssemblyNesting || it == m_entries.end())
                return assemblyError(
                    m.name,
                    "is nested more than " + std::to_string(kMaxAssemblyNesting) + " levels deep");
            if (!it->second.found)
                return assemblyError(m.name, "has no entry in [Assembly]");
            chain.push_back(m.name);
            if (common::Status s = expand(it->second.members, depth + 1, chain, out))
                return s;
            // The name is popped after the member is expanded, so the same assembly may appear in
            // separate branches.
            chain.pop_back();
        }
        return {};
    }

    common::Error decodeError(const std::string& text) const {
        const std::string file = common::pathToUtf8(common::pathFromUtf8(m_tc.FileName).filename());
        return common::Error{(file.empty() ? std::string() : file + ": ") + text};
    }
    common::Error assemblyError(const std::string& name, const std::string& what) const {
        return decodeError("assembly " + name +
                           (m_tc.Format.empty() ? std::string() : " of " + m_tc.Format) + " " +
                           what);
    }

    struct Entry {
        bool found = false;
        std::vector<Member> members;
    };
    // The limit allows 16 visits for each member a configuration can hold.
    static constexpr std::size_t kMaxVisits = 16 * kMaxMembers;

    const TTargetConfig& m_tc;
    EdsParamsIndex& m_params;
    std::unordered_map<std::string, Entry> m_entries;
    std::size_t m_visited = 0;
};

}  // namespace

common::Status DecodeAssemblyObj(TTargetConfig& tc, std::string_view AssemObj,
                                 EdsParamsIndex& params, char decimalSeparator) {
    const std::vector<std::string> fields = splitEdsFields(AssemObj);
    // An entry with six fields or fewer, including an empty AssemObj, has no members and leaves tc
    // unchanged.
    if (fields.size() <= 6)
        return {};
    const std::size_t pairs = (fields.size() - 6) / 2;
    // The count is checked before any member is copied or flattened.
    if (pairs > kMaxMembers)
        return decodeError(
            tc, "assembly " + tc.Format + " has more members than a configuration can hold");
    tc.AO_Name = fields[0];
    // AO_Name comes from field 1 and AO_SizeBit from field 3; fields 2, 4, 5 and 6 are not read.
    tc.AO_SizeBit = fields[2];
    tc.ListParamObject.clear();
    std::vector<Member> members = membersOf(fields);
    // Flattening happens before the parameters are built, so nested members appear in their
    // expanded order.
    if (common::Status s = AssemblyFlattener(tc, params).flatten(members))
        return s;
    tc.ListParamObject.reserve(members.size());
    std::vector<std::string> names;
    for (auto& m : members) {
        TTC_ParamObj p;
        p.BitSize = std::move(m.bits);
        p.ParamName = std::move(m.name);
        if (!p.ParamName.empty())
            names.push_back(p.ParamName);
        tc.ListParamObject.push_back(std::move(p));
    }
    members.clear();
    members.shrink_to_fit();
    // One search finds every named parameter together with its Enum key, so the get calls below
    // read starts that are already cached.
    params.lookup(names);

    std::unordered_map<std::string, std::size_t> firstMember;
    std::size_t enumEntries = 0;
    std::size_t copiedChars = 0;
    for (std::size_t k = 0; k < tc.ListParamObject.size(); ++k) {
        TTC_ParamObj& p = tc.ListParamObject[k];
        // A member with no name is padding: its bit size divided by 8 gives its bytes, so "16"
        // gives 2 and "12" gives 1, and nothing is looked up for it.
        if (p.ParamName.empty()) {
            p.Empty = true;
            p.DataSizeByte = common::parseNumberText(p.BitSize).value_or(0) / 8;
            continue;
        }
        // A repeated parameter copies every field from its first occurrence instead of being
        // decoded again; the copied enum entries and characters count toward the limits,
        // descriptions twice because they sit in both ListEnum and EnumString.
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

        // Because keep is false, the decoded text is not cached in the index.
        const ParamEnumText text = params.get(p.ParamName, false);
        if (text.unreadable)
            return parameterError(tc, p.ParamName,
                                  "cannot be read: the [Params] entries do not end with \";\"");
        if (text.Param.empty())
            return parameterError(tc, p.ParamName, "has no entry in [Params]");
        // Fields 1 to 12 are all that is read of a parameter entry.
        const std::vector<std::string> f = splitEdsFields(text.Param, 12);
        // An entry with fewer than 12 fields is refused; fields 1 to 4, 8 and 9 are not read.
        if (f.size() < 12)
            return parameterError(
                tc, p.ParamName,
                "has " + std::to_string(f.size()) + " fields in [Params], fewer than 12");
        p.Name = f[6];
        // An empty field keeps the member's default, and DataType is stored before the isReal()
        // test below.
        if (!common::trimmed(f[5]).empty())
            p.DataSizeByte = static_cast<std::int32_t>(integerField(f[5]));
        if (!common::trimmed(f[4]).empty())
            p.DataType = static_cast<std::int32_t>(integerField(f[4]));
        if (p.isReal()) {
            if (!common::trimmed(f[9]).empty())
                p.MinReal = realField(f[9], decimalSeparator);
            if (!common::trimmed(f[10]).empty())
                p.MaxReal = realField(f[10], decimalSeparator);
            if (!common::trimmed(f[11]).empty())
                p.DefaultReal = realField(f[11], decimalSeparator);
            // The current value starts at the default.
            p.ValueReal = p.DefaultReal;
        } else {
            if (!common::trimmed(f[9]).empty())
                p.Min = integerField(f[9]);
            if (!common::trimmed(f[10]).empty())
                p.Max = integerField(f[10]);
            if (!common::trimmed(f[11]).empty())
                p.Default = integerField(f[11]);
            p.Value = p.Default;
        }

        // Without an Enum entry the parameter stays a plain number.
        if (text.EnumStr.empty())
            continue;
        p.Enum = true;
        const std::vector<std::string> e = splitEdsFields(text.EnumStr);
        // Fields come in pairs of value and description, and a last field without a description is
        // dropped.
        enumEntries += e.size() / 2;
        if (enumEntries > kMaxEnumEntriesTotal)
            return parameterError(tc, p.ParamName, "has too many enum entries");
        for (std::size_t j = 0; j + 1 < e.size(); j += 2) {
            TTC_EnumObj en;
            // An unreadable enum value becomes 0.
            en.Value = static_cast<std::int32_t>(
                common::parseNumberText(common::trimmed(e[j])).value_or(0));
            en.Description = common::trimmed(e[j + 1]);
            p.EnumString.push_back(en.Description);
            p.ListEnum.push_back(std::move(en));
        }
    }
    return {};
}

common::Status DecodeTargetConf(TTargetConfig& tc, const EdsText& eds, char decimalSeparator) {
    // The assembly named by tc.Format is read and then decoded with a fresh index over the same
    // text, so every call starts with full budgets.
    const std::string assembly = Find_Assembly_Object(eds, tc.Format);
    EdsParamsIndex params(eds);
    return DecodeAssemblyObj(tc, assembly, params, decimalSeparator);
}

common::Status DecodeTargetConf(TTargetConfig& tc, const std::vector<std::string>& lines,
                                char decimalSeparator) {
    return DecodeTargetConf(tc, scanEdsText(joinLines(lines)), decimalSeparator);
}

common::Status DecodeTargetConf(TTargetConfig& tc, char decimalSeparator) {
    // A file that cannot be read is not an error, and tc is left as it was.
    auto bytes = readFileBytes(tc.FileName);
    if (!bytes)
        return {};
    const EdsText eds = scanEdsText(decodeEdsBytes(std::move(*bytes)));
    return DecodeTargetConf(tc, eds, decimalSeparator);
}

common::Status checkConfigFits(const TTargetConfig& tc, std::int32_t connIndex) {
    // The configuration fits when the bytes it needs are at most kMaxConfigBytes; otherwise the
    // message names the connection and, when set, the configuration's Format.
    const std::int64_t needed = tc.neededBytes();
    if (needed <= kMaxConfigBytes)
        return {};
    return decodeError(tc, "connection " + std::to_string(connIndex) + ": the configuration " +
                               (tc.Format.empty() ? std::string() : tc.Format + " ") + "needs " +
                               std::to_string(needed) + " bytes, more than the limit of " +
                               std::to_string(kMaxConfigBytes) + " bytes of a data segment");
}

}  // namespace quillon::eip
