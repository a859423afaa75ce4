#include "core/eip/eds_diagnostics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/common/ascii_text.h"
#include "core/common/decimal.h"
#include "core/common/number_text.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_file.h"
#include "core/eip/eds_import.h"
#include "core/eip/target_config.h"
#include "core/text/text_encoding.h"
#include "core/text/text_table.h"

namespace quillon::eip {

std::string_view edsSeverityName(EdsSeverity severity) {
    switch (severity) {
        case EdsSeverity::Error:
            return "error";
        case EdsSeverity::Warning:
            return "warning";
        default:
            return "info";
    }
}

namespace {

// A place in the decoded text: its offset and its 1-based line.
struct Pos {
    std::size_t offset = 0;
    std::int64_t line = 1;
};

// One entry ("Key = fields;") collected as the reader collects it: the text after "=" and the
// contents of its continuation lines, joined without separator. `pieces` map the entry text
// back to the file.
struct Entry {
    struct Piece {
        std::size_t at;  // offset in `text`
        Pos pos;         // where those characters are in the file
    };
    std::string key;
    Pos keyPos;
    std::size_t keyHash = 0;
    std::string text;
    std::vector<Piece> pieces;
    Pos end;  // just after the last character read

    Pos posAt(std::size_t at) const {
        if (pieces.empty())
            return keyPos;
        auto it = std::upper_bound(pieces.begin(), pieces.end(), at,
                                   [](std::size_t a, const Piece& p) { return a < p.at; });
        if (it != pieces.begin())
            --it;
        Pos p = it->pos;
        p.offset += at - it->at;
        return p;
    }
};

// A finding whose severity is decided once the reader's verdict is known.
struct Fault {
    Pos pos;
    std::string rule;
    std::string message;
    bool promoted = false;
};

struct Member {
    std::string name;
    Pos pos;
    int fault = -1;  // index into faults: missing entry, cycle or nesting too deep
};

struct Assembly {
    Pos keyPos;
    std::vector<Member> members;
    int height = -1;  // assembly levels below it, capped at kMaxAssemblyNesting + 1
};

struct Connection {
    std::string key;
    Pos keyPos;
    Entry entry;
};

// Index of the first double quote or ";" in `s` at or after `from` (s.size() when none), eight
// bytes at a time: every line of an entry is searched for them. With `equals`, also the first
// "=".
template <bool equals = false>
std::size_t findQuoteOrSemicolon(std::string_view s, std::size_t from) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    auto zeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    std::size_t i = from;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        std::uint64_t hits = zeroByte(word ^ (kOnes * '"')) | zeroByte(word ^ (kOnes * ';'));
        if constexpr (equals)
            hits |= zeroByte(word ^ (kOnes * '='));
        if (hits)
            break;
    }
    while (i < s.size() && s[i] != '"' && s[i] != ';' && (!equals || s[i] != '='))
        ++i;
    return i;
}

// The value of a number field written as most are, decimal digits or "0x" and hexadecimal
// digits, read as parseNumberText reads it in 64-bit mode; nullopt for any other text (which
// may still be a number: the caller then asks parseNumberText).
std::optional<std::int64_t> plainNumber(std::string_view v) {
    const bool hex = v.size() > 2 && v[0] == '0' && v[1] == 'x';
    const std::string_view digits = hex ? v.substr(2) : v;
    if (digits.empty() || digits.size() > (hex ? 16u : 18u))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            d = static_cast<unsigned>((c | 0x20) - 'a' + 10);
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + d;
    }
    return static_cast<std::int64_t>(value);
}

// Whether the checks of a "ParamN" entry's text find nothing, decided in one pass over it with
// the field splitting of splitEdsFieldViews (at most 12 fields): at least 12 fields, the data
// type, size, minimum, maximum and default fields empty or plain numbers (plainNumber), not
// quoted, and a type other than REAL or LREAL. False means that the full checks must look.
bool paramEntryClean(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    text = common::trimmed(text);
    if (text.ends_with(';'))
        text = common::trimmed(text.substr(0, text.size() - 1));
    const std::size_t n = text.size();
    const char* const data = text.data();
    std::int64_t type = 0;
    std::size_t k = 0;
    std::size_t i = 0;
    while (true) {
        const bool number = k == 4 || k == 5 || k >= 9;
        std::size_t q = i;
        while (q < n && blank(data[q]))
            ++q;
        std::size_t after = i;
        if (q < n && data[q] == '"') {
            if (number)
                return false;
            // "" stands for one quote inside the string.
            after = q + 1;
            while (true) {
                const void* quote = after < n ? std::memchr(data + after, '"', n - after) : nullptr;
                if (!quote) {
                    after = n;
                    break;
                }
                after = static_cast<std::size_t>(static_cast<const char*>(quote) - data) + 1;
                if (after < n && data[after] == '"') {
                    ++after;
                    continue;
                }
                break;
            }
        }
        std::size_t comma = after;
        while (comma < n && data[comma] != ',')
            ++comma;
        if (number) {
            const std::string_view v = common::trimmed(text.substr(i, comma - i));
            if (!v.empty()) {
                const auto value = plainNumber(v);
                if (!value)
                    return false;
                if (k == 4)
                    type = *value;
            }
        }
        ++k;
        if (comma == n || k >= 12)
            break;
        i = comma + 1;
    }
    return k >= 12 && type != kDataTypeReal && type != kDataTypeLReal;
}

// The keys of one section and the line each was first defined on: an open-addressing table of
// places in the text (a file has tens of thousands of entries; one allocation each would cost
// more than reading them). Its slots hold a hash and an index only, so that the table of a large
// file stays small enough for the caches; the keys' places are looked at on equal hashes only.
// `text` is the text the places are in.
class SectionKeys {
  public:
    // The line of an earlier definition of the key at `offset`, else nullopt (and the key is
    // noted with `line`).
    // `hash` is hashOf(the key).
    std::optional<std::int64_t> note(std::string_view text, std::size_t offset, std::size_t size,
                                     std::size_t hash, std::int64_t line) {
        if (2 * (m_keys.size() + 1) > m_slots.size())
            grow();
        const std::string_view key = text.substr(offset, size);
        Slot& s = find(text, key, hash);
        if (s.index)
            return m_keys[s.index - 1].line;
        m_keys.push_back({offset, size, line});
        s = {static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(m_keys.size())};
        return std::nullopt;
    }

    bool contains(std::string_view text, std::string_view key) const {
        return !m_slots.empty() &&
               const_cast<SectionKeys*>(this)->find(text, key, hashOf(key)).index != 0;
    }

    // A multiplicative hash over eight bytes at a time: keys are short, and hashed once each.
    static std::size_t hashOf(std::string_view key) {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ key.size();
        std::size_t i = 0;
        for (; i + 8 <= key.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, key.data() + i, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
            h ^= h >> 32;
        }
        if (i < key.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, key.data() + i, key.size() - i);
            h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        }
        h ^= h >> 29;
        h *= 0xC4CEB9FE1A85EC53ULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    // Asks for the slot of a key noted soon (when its entry ends, some lines later), so that
    // the table, larger than the caches for a large file, is not waited for then.
    void prefetch(std::size_t hash) const {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }

  private:
    struct Slot {
        std::uint32_t hash = 0;   // the low half of the key's hash
        std::uint32_t index = 0;  // 1 + index in m_keys; 0: free
    };
    struct Key {
        std::size_t offset;
        std::size_t size;
        std::int64_t line;
    };

    Slot& find(std::string_view text, std::string_view key, std::size_t hash) {
        const std::size_t mask = m_slots.size() - 1;
        const auto tag = static_cast<std::uint32_t>(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (!s.index)
                return s;
            if (s.hash == tag) {
                const Key& k = m_keys[s.index - 1];
                if (text.substr(k.offset, k.size) == key)
                    return s;
            }
        }
    }

    void grow() {
        std::vector<Slot> old = std::exchange(
            m_slots, std::vector<Slot>(std::max<std::size_t>(64, 2 * m_slots.size())));
        const std::size_t mask = m_slots.size() - 1;
        // The noted keys differ from each other: each goes to the first free slot.
        for (const Slot& s : old) {
            if (!s.index)
                continue;
            std::size_t i = s.hash & mask;
            while (m_slots[i].index)
                i = (i + 1) & mask;
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Key> m_keys;
};

constexpr std::size_t kMaxPathWarningsPerEntry = 16;
constexpr std::size_t kMaxFaults = 20 * kMaxEdsDiagnostics;

class Diagnoser {
  public:
    explicit Diagnoser(const text::TextTable& texts) : m_texts(texts) {}

    // Each line of the reader's pass (after its line handling), with the offset of its content.
    // `hasBracket`: whether it contains "[".
    void visit(std::string_view content, bool hasBracket, std::size_t offset) {
        ++m_line;
        if (content.empty())
            return;
        m_contentData = content.data();
        m_contentOffset = offset;
        m_contentSize = content.size();
        onLine(content, hasBracket, Pos{offset, m_line});
    }

    // After the reader's pass: what needs the whole file, and the reader's verdict.
    void finish(const EdsDocument& doc) {
        m_doc = &doc;
        m_text = doc.text.text;
        abandonEntry();
        checkAssemblies();
        checkConnections();
        applyVerdict();
        for (const Fault& f : m_faults)
            if (!f.promoted)
                add(f.pos, EdsSeverity::Warning, f.rule, f.message);
    }

    std::vector<EdsDiagnostic>& diagnostics() { return m_out; }

    // Also used for findings made on the bytes before decoding.
    void addAt(std::int64_t line, std::int64_t column, EdsSeverity severity, std::string rule,
               std::string message) {
        if (severity != EdsSeverity::Error && m_notErrors >= kMaxEdsDiagnostics) {
            m_overflow = true;
            return;
        }
        if (severity != EdsSeverity::Error)
            ++m_notErrors;
        m_out.push_back({line, column, severity, std::move(rule), std::move(message)});
    }

    bool overflow() const { return m_overflow; }

  private:
    std::string text(int index, std::initializer_list<std::string> args = {}) const {
        return text::fillTextArgs(m_texts.get(index), args);
    }

    std::int64_t columnOf(const Pos& p) const {
        std::int64_t column = 1;
        const std::size_t end = std::min(p.offset, m_text.size());
        std::size_t lineStart = end;
        while (lineStart > 0 && m_text[lineStart - 1] != '\n' && m_text[lineStart - 1] != '\r')
            --lineStart;
        for (std::size_t i = lineStart; i < end; ++i)
            if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80)
                ++column;
        return column;
    }

    void add(const Pos& p, EdsSeverity severity, std::string rule, std::string message) {
        addAt(p.line, columnOf(p), severity, std::move(rule), std::move(message));
    }

    // Keeps a finding for later; -1 (and the notice that findings are left out) past a cap
    // that keeps a hostile file from filling the memory with them.
    int fault(const Pos& p, std::string rule, std::string message) {
        if (m_faults.size() >= kMaxFaults) {
            m_overflow = true;
            return -1;
        }
        m_faults.push_back({p, std::move(rule), std::move(message)});
        return static_cast<int>(m_faults.size() - 1);
    }

    // ---- The pass over the lines --------------------------------------------------------

    // The text up to the end of the current line's content during the pass, the document's
    // text after it (the pass's text is moved there).
    std::string_view passText() const {
        if (m_doc)
            return m_text;
        return std::string_view(m_contentData - m_contentOffset, m_contentOffset + m_contentSize);
    }

    // Where `part` of the current line's content is.
    Pos posOf(std::string_view part, const Pos& line) const {
        return {m_contentOffset + static_cast<std::size_t>(part.data() - m_contentData), line.line};
    }

    // A line that begins with "[" starts a section; the reader also enters its four sections
    // at a header written later in a line. Only asked for lines that contain "[".
    bool sectionHeader(std::string_view content, const Pos& line) {
        if (content.front() == '[') {
            abandonEntry();
            const auto close = content.find(']');
            m_section = std::string(
                content.substr(0, close == std::string_view::npos ? content.size() : close + 1));
            m_sections.emplace(m_section, posOf(content, line));
            enterSection();
            return true;
        }
        // Where each header first occurs: only at a "[", found by one search over the line
        // (names with brackets are common).
        static constexpr std::string_view kHeaders[] = {"[Device]", "[Connection Manager]",
                                                        "[Params]", "[Assembly]"};
        std::size_t first[4] = {std::string_view::npos, std::string_view::npos,
                                std::string_view::npos, std::string_view::npos};
        bool any = false;
        for (std::size_t b = content.find('['); b != std::string_view::npos;
             b = content.find('[', b + 1)) {
            for (std::size_t h = 0; h < 4; ++h) {
                if (first[h] == std::string_view::npos &&
                    content.substr(b).starts_with(kHeaders[h])) {
                    first[h] = b;
                    any = true;
                }
            }
        }
        if (!any)
            return false;
        for (std::size_t h = 0; h < 4; ++h) {
            const std::string_view header = kHeaders[h];
            const auto at = first[h];
            if (at == std::string_view::npos || m_sections.contains(std::string(header)))
                continue;
            abandonEntry();
            m_section = std::string(header);
            enterSection();
            const Pos p = posOf(content.substr(at), line);
            m_sections.emplace(m_section, p);
            fault(p, "tolerated-reading",
                  text(texts::ToleratedReading,
                       {text(texts::TheSectionHeaderIsNot, {std::string(header)})}));
            return true;
        }
        return false;
    }

    enum class Kind { Other, Device, Params, Assembly, Connections };

    void enterSection() {
        m_sectionKeys = nullptr;
        m_kind = m_section == "[Device]"               ? Kind::Device
                 : m_section == "[Params]"             ? Kind::Params
                 : m_section == "[Assembly]"           ? Kind::Assembly
                 : m_section == "[Connection Manager]" ? Kind::Connections
                                                       : Kind::Other;
    }

    static bool isKey(std::string_view key) {
        if (key.empty())
            return false;
        for (char c : key)
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                  c == '_' || c == '.'))
                return false;
        return true;
    }

    // Whether closeEntry reads the text of an entry `key` of the current section, not only its
    // key and where it ends.
    bool readsText(std::string_view key) const {
        switch (m_kind) {
            case Kind::Device:
                return true;
            case Kind::Params:
                return key.starts_with("Param");
            case Kind::Assembly:
                return namesAssembly(key);
            case Kind::Connections:
                return key.starts_with("Connection");
            default:
                return false;
        }
    }

    void onLine(std::string_view content, bool hasBracket, const Pos& line) {
        if (hasBracket && sectionHeader(content, line))
            return;
        if (m_section.empty())
            return;
        // A key is what comes before the first "=", and has neither quotes nor ";": the first
        // of those three characters tells whether the line can begin an entry, and where the
        // search for quotes and ";" goes on.
        const std::size_t special = findQuoteOrSemicolon<true>(content, 0);
        std::string_view key;
        if (special < content.size() && content[special] == '=')
            key = common::trimmed(content.substr(0, special));
        std::string_view piece;
        std::size_t from = 0;
        if (isKey(key)) {
            const std::size_t eq = special;
            // An open entry had no ";": it ends here, as it does for the reader.
            abandonEntry();
            m_open = true;
            m_entry.text.clear();
            m_entry.pieces.clear();
            m_entry.key = std::string(key);
            m_entry.keyPos = posOf(content, line);
            m_entry.keyHash = SectionKeys::hashOf(key);
            if (m_sectionKeys)
                m_sectionKeys->prefetch(m_entry.keyHash);
            m_readText = readsText(key);
            piece = common::trimmed(content.substr(eq + 1));
            if (piece.empty())
                piece = content.substr(content.size());
        } else if (m_open) {
            piece = content;
            // Not an entry's first line: nothing before `special` is a quote or ";".
            from = special;
        } else {
            return;
        }
        // Quotes and the closing ";" of this line's part.
        bool quoted = false;
        std::size_t opening = 0;
        std::size_t end = piece.size();
        bool closed = false;
        for (std::size_t i = findQuoteOrSemicolon(piece, from); i < piece.size();
             i = findQuoteOrSemicolon(piece, i + 1)) {
            if (piece[i] == '"') {
                quoted = !quoted;
                if (quoted)
                    opening = i;
            } else if (!quoted) {
                end = i + 1;
                closed = true;
                break;
            }
        }
        if (quoted)
            fault(posOf(piece.substr(opening), line), "unterminated-string",
                  text(texts::TheStringThatBeginsHere));
        if (m_readText) {
            m_entry.pieces.push_back({m_entry.text.size(), posOf(piece, line)});
            m_entry.text.append(piece.substr(0, end));
        }
        m_entry.end = posOf(piece.substr(end), line);
        if (closed)
            closeEntry();
    }

    // The entry still open at a new entry, a section header or the end of the file: it has no
    // closing ";".
    void abandonEntry() {
        if (!m_open)
            return;
        fault(m_entry.end, "missing-semicolon", text(texts::TheEntryDoesNotEnd, {m_entry.key}));
        closeEntry();
    }

    void closeEntry() {
        if (!m_open)
            return;
        m_open = false;
        const Entry& e = m_entry;
        if (m_kind == Kind::Connections) {
            // The reader lists every entry it can decode, twice defined or not.
            if (e.key.starts_with("Connection"))
                m_connections.push_back({e.key, e.keyPos, e});
            return;
        }
        if (!m_sectionKeys)
            m_sectionKeys = &m_keys[m_section];
        // The entry's key begins its line's content.
        if (const auto earlier = m_sectionKeys->note(passText(), e.keyPos.offset, e.key.size(),
                                                     e.keyHash, e.keyPos.line)) {
            fault(e.keyPos, "duplicate-entry",
                  text(texts::IsDefinedAgainInFirst, {e.key, m_section, std::to_string(*earlier)}));
            return;
        }
        if (m_kind == Kind::Device)
            checkDeviceEntry(e);
        else if (m_kind == Kind::Params && e.key.starts_with("Param"))
            checkParamEntry(e);
        else if (m_kind == Kind::Assembly && namesAssembly(e.key))
            readAssemblyEntry(e);
    }

    void badNumber(const Entry& e, std::size_t at, std::size_t field, std::string_view value) {
        fault(e.posAt(at), "bad-number",
              text(texts::FieldOfIsNotNumber, {std::to_string(field), e.key, std::string(value)}));
    }

    void checkDeviceEntry(const Entry& e) {
        const std::string key = common::asciiUpper(e.key);
        if (key != "VENDCODE" && key != "PRODTYPE" && key != "PRODCODE" && key != "MAJREV" &&
            key != "MINREV")
            return;
        std::string_view value = e.text;
        if (const auto semicolon = value.find(';'); semicolon != std::string_view::npos)
            value = value.substr(0, semicolon);
        value = common::trimmed(value);
        std::string upper = common::asciiUpper(value);
        if (upper.starts_with("0X"))
            upper[1] = 'x';
        if (!common::parseNumberText(upper))
            badNumber(e, static_cast<std::size_t>(value.data() - e.text.data()), 1, value);
    }

    void checkParamEntry(const Entry& e) {
        if (paramEntryClean(e.text))
            return;
        std::vector<EdsFieldView>& f = m_fields;
        splitEdsFieldViews(e.text, f, 12);
        if (f.size() < 12) {
            m_paramFaults[e.key] =
                fault(e.keyPos, "param-fields",
                      text(texts::ParameterHasFieldsFewerThan, {e.key, std::to_string(f.size())}));
            return;
        }
        // Only the number fields are read, and those are rarely quoted: their value is copied
        // out only then.
        std::string unquoted;
        auto value = [&](std::size_t k) {
            if (!f[k].quoted)
                return common::trimmed(f[k].raw);
            unquoted = edsFieldValue(f[k]);
            return common::trimmed(unquoted);
        };
        auto integer = [&](std::size_t k) {
            const std::string_view v = value(k);
            if (!v.empty() && !common::parseNumberText(v, {.wide = true}))
                badNumber(e, f[k].start, k + 1, v);
        };
        integer(4);
        integer(5);
        const auto type = common::parseNumberText(value(4), {.wide = true}).value_or(0);
        const bool real = type == kDataTypeReal || type == kDataTypeLReal;
        for (std::size_t k = 9; k < 12; ++k) {
            if (!real) {
                integer(k);
                continue;
            }
            const std::string_view v = value(k);
            if (!v.empty() &&
                !quillon::common::parseRealText(common::Set_Decimal_Separator(v, '.'), '.'))
                badNumber(e, f[k].start, k + 1, v);
        }
    }

    void readAssemblyEntry(const Entry& e) {
        std::vector<std::size_t> starts;
        const auto f = splitEdsFields(e.text, static_cast<std::size_t>(-1), &starts);
        Assembly a;
        a.keyPos = e.keyPos;
        std::int64_t bits = 0;
        bool known = true;
        for (std::size_t k = 6; k + 1 < f.size(); k += 2) {
            const std::string_view size = common::trimmed(f[k]);
            const auto b = common::parseNumberText(size, {.wide = true});
            const std::string_view name = common::trimmed(f[k + 1]);
            if (!size.empty() && !b)
                badNumber(e, starts[k], k + 1, size);
            // A nested assembly's size field is not read: its own members count.
            if (b && !namesAssembly(name))
                bits += *b;
            else
                known = false;
            a.members.push_back({std::string(name), e.posAt(starts[k + 1])});
        }
        if (f.size() > 2) {
            const std::string_view declared = common::trimmed(f[2]);
            const auto d = common::parseNumberText(declared, {.wide = true});
            if (!declared.empty() && !d)
                badNumber(e, starts[2], 3, declared);
            else if (d && known && !a.members.empty() && *d * 8 != bits)
                fault(e.posAt(starts[2]), "assembly-size",
                      text(texts::TheMembersOfAssemblyAdd,
                           {e.key, std::to_string(bits), std::string(declared)}));
        }
        m_assemblyIndex.emplace(e.key, m_assemblies.size());
        m_assemblyNames.push_back(e.key);
        m_assemblies.push_back(std::move(a));
    }

    // ---- Assemblies -----------------------------------------------------------------------

    // Whether "[Params]" has an entry `name`.
    bool isParam(std::string_view name) const {
        const auto it = m_keys.find("[Params]");
        return it != m_keys.end() && it->second.contains(m_text, name);
    }

    Assembly* assemblyOf(const std::string& name) {
        const auto it = m_assemblyIndex.find(name);
        return it == m_assemblyIndex.end() ? nullptr : &m_assemblies[it->second];
    }

    void checkAssemblies() {
        for (std::size_t a = 0; a < m_assemblies.size(); ++a) {
            for (Member& m : m_assemblies[a].members) {
                if (m.name.empty())
                    continue;
                if (namesAssembly(m.name)) {
                    if (!assemblyOf(m.name))
                        m.fault = fault(m.pos, "reference-missing",
                                        text(texts::RefersToWhichHasNo,
                                             {m_assemblyNames[a], m.name, "[Assembly]"}));
                } else if (!isParam(m.name)) {
                    m.fault = fault(
                        m.pos, "reference-missing",
                        text(texts::RefersToWhichHasNo, {m_assemblyNames[a], m.name, "[Params]"}));
                }
            }
        }
        // Heights, depth first without recursion: a cycle is reported at the member that
        // closes it, nesting deeper than the reader follows at the member that leads there.
        constexpr int kOnStack = -2;
        for (std::size_t root = 0; root < m_assemblies.size(); ++root) {
            if (m_assemblies[root].height != -1)
                continue;
            struct Frame {
                std::size_t a;
                std::size_t next = 0;
                int height = 0;
            };
            std::vector<Frame> stack = {{root}};
            m_assemblies[root].height = kOnStack;
            while (!stack.empty()) {
                Frame& top = stack.back();
                Assembly& a = m_assemblies[top.a];
                if (top.next == a.members.size()) {
                    a.height = top.height;
                    const int h = top.height;
                    stack.pop_back();
                    if (!stack.empty())
                        nestedDone(stack.back().a, stack.back().height,
                                   m_assemblies[stack.back().a].members[stack.back().next - 1], h);
                    continue;
                }
                Member& m = a.members[top.next++];
                if (m.fault >= 0 || !namesAssembly(m.name))
                    continue;
                const auto it = m_assemblyIndex.find(m.name);
                if (it == m_assemblyIndex.end())
                    continue;
                Assembly& b = m_assemblies[it->second];
                if (b.height == kOnStack) {
                    m.fault = fault(m.pos, "assembly-cycle",
                                    text(texts::AssemblyContainsItselfThrough,
                                         {m.name, m_assemblyNames[top.a]}));
                    continue;
                }
                if (b.height == -1) {
                    b.height = kOnStack;
                    stack.push_back({it->second});
                    continue;
                }
                nestedDone(top.a, top.height, m, b.height);
            }
        }
    }

    // Member `m` of assembly `a` names an assembly `height` levels deep.
    void nestedDone(std::size_t a, int& aHeight, Member& m, int height) {
        aHeight = std::max(aHeight, std::min(height, kMaxAssemblyNesting) + 1);
        if (height >= kMaxAssemblyNesting)
            m.fault = fault(m.pos, "assembly-depth",
                            text(texts::AssemblyIsNestedMoreThan, {m_assemblyNames[a]}));
    }

    // The first fault the reader meets decoding assembly `name`: the nested assemblies first,
    // then the parameters, each in member order. -1 when none is known here.
    int firstFault(const std::string& name) {
        std::size_t visits = 0;
        std::vector<std::string> chain;
        int found = -1;
        walk(name, chain, visits, false, found);
        if (found < 0) {
            chain.clear();
            visits = 0;
            walk(name, chain, visits, true, found);
        }
        return found;
    }

    bool walk(const std::string& name, std::vector<std::string>& chain, std::size_t& visits,
              bool params, int& found) {
        Assembly* a = assemblyOf(name);
        if (!a || chain.size() > static_cast<std::size_t>(kMaxAssemblyNesting) ||
            std::find(chain.begin(), chain.end(), name) != chain.end())
            return false;
        chain.push_back(name);
        for (const Member& m : a->members) {
            if (++visits > 1000000)
                return true;
            if (namesAssembly(m.name)) {
                if (!params && m.fault >= 0) {
                    found = m.fault;
                    return true;
                }
                if (walk(m.name, chain, visits, params, found))
                    return true;
                continue;
            }
            if (!params || m.name.empty())
                continue;
            if (m.fault >= 0) {
                found = m.fault;
                return true;
            }
            if (const auto it = m_paramFaults.find(m.name);
                it != m_paramFaults.end() && it->second >= 0) {
                found = it->second;
                return true;
            }
        }
        chain.pop_back();
        return false;
    }

    // ---- Connections --------------------------------------------------------------------

    EdsParamsIndex& paramsIndex() {
        if (!m_paramsIndex)
            m_paramsIndex = std::make_unique<EdsParamsIndex>(m_doc->text);
        return *m_paramsIndex;
    }

    void checkConnections() {
        const PathParamBytes paramBytes = [&](std::string_view name) {
            return parameterDefaultBytes(paramsIndex(), name);
        };
        for (Connection& c : m_connections) {
            const Entry& e = c.entry;
            std::vector<TConnData> decoded;
            const bool used = DecodeConnStr(
                e.text, decoded,
                e.text.find('[') != std::string::npos ? paramBytes : PathParamBytes{});
            if (used)
                m_used.push_back({&c, std::move(decoded.front())});
            else
                fault(c.keyPos, "connection-dropped", text(texts::IsLeftOutOfConnection, {c.key}));
            const auto fields = splitConnectionFields(e.text);
            auto at = [&](std::size_t k) {
                return static_cast<std::size_t>(fields[k].data() - e.text.data());
            };
            auto number = [&](std::size_t k, bool paramAllowed) {
                if (k >= fields.size())
                    return;
                const std::string_view v = common::trimmed(fields[k]);
                if (v.empty())
                    return;
                const std::size_t off = static_cast<std::size_t>(v.data() - e.text.data());
                if (paramAllowed && common::asciiUpper(v).starts_with("PARAM")) {
                    if (!isParam(v))
                        fault(e.posAt(off), "reference-missing",
                              text(texts::RefersToWhichHasNo, {c.key, std::string(v), "[Params]"}));
                    return;
                }
                if (!common::parseNumberText(v))
                    badNumber(e, off, k + 1, v);
            };
            number(1, false);
            for (std::size_t k : {2, 3, 5, 6})
                number(k, true);
            if (fields.size() > 11) {
                const std::string_view format = common::trimmed(fields[11]);
                if (namesAssembly(format) && !assemblyOf(std::string(format)))
                    fault(e.posAt(static_cast<std::size_t>(format.data() - e.text.data())),
                          "reference-missing",
                          text(texts::RefersToWhichHasNo,
                               {c.key, std::string(format), "[Assembly]"}));
            }
            if (fields.size() > 14) {
                const std::string_view path = fields[14];
                const std::size_t base = at(14);
                std::size_t passed = 0;
                (void)decodePathBytes(path, paramBytes, [&](std::size_t off, std::string_view t) {
                    if (passed++ < kMaxPathWarningsPerEntry)
                        fault(e.posAt(base + off), "path-token",
                              text(texts::ThePathTokenOfIs, {std::string(t), c.key}));
                });
                if (std::count(path.begin(), path.end(), '"') > 2)
                    fault(
                        e.posAt(base + path.find('"')), "tolerated-reading",
                        text(texts::ToleratedReading, {text(texts::ThePathOfIsWritten, {c.key})}));
            }
        }
    }

    // ---- The reader's verdict -----------------------------------------------------------

    void applyVerdict() {
        const auto& list = m_doc->connections.List_Conn;
        if (!m_sections.contains("[Device]"))
            fault(Pos{}, "section-missing", text(texts::TheFileHasNoSection, {"[Device]"}));
        if (list.empty()) {
            const auto cm = m_sections.find("[Connection Manager]");
            if (cm == m_sections.end())
                add(Pos{}, EdsSeverity::Error, "section-missing",
                    text(texts::TheFileHasNoSection, {"[Connection Manager]"}));
            else
                add(cm->second, EdsSeverity::Error, "no-connections",
                    text(texts::NoConnectionOfFileCan));
            return;
        }
        // The connections as listed: the entries that decoded, in order, when they agree with
        // the reader's list (they do unless the file's sections are beyond the usual form).
        const bool mapped = m_used.size() == list.size();
        struct Decoded {
            common::Status status;
            TTargetConfig tc;
        };
        std::unordered_map<std::string, Decoded> decodedFormats;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TConnData& c = list[i];
            const Connection* entry = mapped ? m_used[i].first : nullptr;
            const Pos where = entry ? entry->keyPos : Pos{};
            const std::string name = entry ? entry->key : "Connection" + std::to_string(i + 1);
            if (mapped)
                sizesInfo(m_used[i].second, where, name);
            if (c.TargetConfFormat.empty())
                continue;
            auto it = decodedFormats.find(c.TargetConfFormat);
            if (it == decodedFormats.end()) {
                Decoded d;
                d.tc.Format = c.TargetConfFormat;
                d.status = DecodeTargetConf(d.tc, m_doc->text, '.');
                if (d.status)
                    d.tc.ListParamObject.clear();
                it = decodedFormats.emplace(c.TargetConfFormat, std::move(d)).first;
            }
            if (it->second.status) {
                const int f = firstFault(c.TargetConfFormat);
                if (f >= 0 && !m_faults[static_cast<std::size_t>(f)].promoted) {
                    Fault& fault = m_faults[static_cast<std::size_t>(f)];
                    fault.promoted = true;
                    add(fault.pos, EdsSeverity::Error, fault.rule, fault.message);
                } else if (f < 0) {
                    add(where, EdsSeverity::Error, "connection-refused",
                        text(texts::CannotBeImported, {name, it->second.status->message}));
                }
                continue;
            }
            TTargetConfig tc = it->second.tc;
            tc.Size = c.TargetConfSize;
            if (const common::Status s = checkConfigFits(tc, c.ConnIndex))
                add(where, EdsSeverity::Error, "config-too-large",
                    text(texts::CannotBeImported, {name, s->message}));
        }
    }

    void sizesInfo(const TConnData& c, const Pos& where, const std::string& name) {
        const ConnectionCellValues v = connectionCellValues(c, paramsIndex());
        std::string missing;
        auto note = [&](bool known, int label) {
            if (!known)
                missing += (missing.empty() ? "" : ", ") + text(label);
        };
        note(v.numOutput.has_value(), texts::OTSize);
        note(v.numInput.has_value(), texts::TOSize);
        note(v.timePoll.has_value(), texts::Rpi);
        if (!missing.empty())
            add(where, EdsSeverity::Info, "sizes-unknown",
                text(texts::StatesNoImportCanRead, {name, missing}));
    }

    const text::TextTable& m_texts;
    const EdsDocument* m_doc = nullptr;
    std::string_view m_text;
    std::int64_t m_line = 0;
    const char* m_contentData = nullptr;
    std::size_t m_contentOffset = 0;
    std::size_t m_contentSize = 0;

    std::vector<EdsDiagnostic> m_out;
    std::size_t m_notErrors = 0;
    bool m_overflow = false;
    std::vector<Fault> m_faults;

    std::string m_section;
    Kind m_kind = Kind::Other;
    bool m_readText = false;
    std::unordered_map<std::string, Pos> m_sections;
    std::unordered_map<std::string, SectionKeys> m_keys;
    bool m_open = false;
    Entry m_entry;

    SectionKeys* m_sectionKeys = nullptr;
    std::vector<EdsFieldView> m_fields;
    std::unordered_map<std::string, int> m_paramFaults;
    std::vector<Assembly> m_assemblies;
    std::vector<std::string> m_assemblyNames;
    std::unordered_map<std::string, std::size_t> m_assemblyIndex;
    std::vector<Connection> m_connections;
    std::vector<std::pair<const Connection*, TConnData>> m_used;
    std::unique_ptr<EdsParamsIndex> m_paramsIndex;
};

// Bytes the reader's decoding cannot take as they are: without a byte-order mark, bytes that
// Windows-1252 leaves unassigned (when the file is not UTF-8); with a UTF-8 mark, sequences
// that are not UTF-8 (the reader then falls back to Windows-1252).
void checkEncoding(std::string_view bytes, Diagnoser& d, const text::TextTable& texts) {
    const bool utf8Mark = bytes.starts_with("\xEF\xBB\xBF");
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return;
    if (text::isValidUtf8(utf8Mark ? bytes.substr(3) : bytes))
        return;
    std::int64_t line = 1;
    std::size_t lineStart = utf8Mark ? 3 : 0;
    std::size_t i = lineStart;
    int reported = 0;
    auto report = [&](int index, std::string arg) {
        if (++reported > static_cast<int>(kMaxEdsDiagnostics))
            return;
        d.addAt(line, static_cast<std::int64_t>(i - lineStart) + 1, EdsSeverity::Warning,
                "encoding", text::fillTextArgs(texts.get(index), {std::move(arg)}));
    };
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n' || b == '\r') {
            if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            ++i;
            ++line;
            lineStart = i;
            continue;
        }
        if (!utf8Mark) {
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
                static constexpr char kHex[] = "0123456789ABCDEF";
                report(texts::TheByte0xHasNo, {kHex[b >> 4], kHex[b & 15]});
            }
            ++i;
            continue;
        }
        if (b < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (i + length <= bytes.size() && text::isValidUtf8(bytes.substr(i, length))) {
            i += length;
            continue;
        }
        report(texts::AByteSequenceThatIs, {});
        ++i;
    }
}

}  // namespace

EdsDiagnosis diagnoseEdsBytes(std::string bytes, const text::TextTable& texts) {
    Diagnoser d(texts);
    const bool utf8 = isUtf8Quick(bytes);
    if (!utf8)
        checkEncoding(bytes, d, texts);
    const EdsDocument doc =
        readEdsDocument(decodeEdsBytes(std::move(bytes), utf8),
                        [&](std::string_view content, bool hasBracket, std::size_t offset) {
                            d.visit(content, hasBracket, offset);
                        });
    d.finish(doc);

    auto& all = d.diagnostics();
    std::stable_sort(all.begin(), all.end(), [](const EdsDiagnostic& a, const EdsDiagnostic& b) {
        return std::pair(a.line.value_or(0), a.column.value_or(0)) <
               std::pair(b.line.value_or(0), b.column.value_or(0));
    });
    EdsDiagnosis result;
    if (all.size() > kMaxEdsDiagnostics || d.overflow()) {
        // Errors first, then the earliest others; one place left for the notice.
        std::size_t errors = 0;
        for (const auto& x : all)
            errors += x.severity == EdsSeverity::Error;
        std::size_t errorsLeft = std::min(errors, kMaxEdsDiagnostics - 1);
        std::size_t othersLeft = kMaxEdsDiagnostics - 1 - errorsLeft;
        std::optional<std::int64_t> firstLeftOut;
        for (auto& x : all) {
            std::size_t& room = x.severity == EdsSeverity::Error ? errorsLeft : othersLeft;
            if (room > 0) {
                --room;
                result.diagnostics.push_back(std::move(x));
            } else if (!firstLeftOut) {
                firstLeftOut = x.line;
            }
        }
        if (!firstLeftOut && !result.diagnostics.empty())
            firstLeftOut = result.diagnostics.back().line;
        result.diagnostics.push_back({firstLeftOut.value_or(1), 1, EdsSeverity::Info,
                                      "too-many-diagnostics",
                                      texts.get(texts::MoreThan1000FindingsRest)});
    } else {
        result.diagnostics = std::move(all);
    }
    for (const auto& x : result.diagnostics) {
        result.errors += x.severity == EdsSeverity::Error;
        result.warnings += x.severity == EdsSeverity::Warning;
    }
    return result;
}

EdsDiagnosis diagnoseEdsFile(const std::string& path, const text::TextTable& texts) {
    auto bytes = readFileBytes(path);
    if (!bytes) {
        EdsDiagnosis result;
        result.diagnostics.push_back({std::nullopt, std::nullopt, EdsSeverity::Error,
                                      "file-unreadable", texts.get(texts::TheFileCannotBeRead)});
        result.errors = 1;
        return result;
    }
    return diagnoseEdsBytes(std::move(*bytes), texts);
}

}  // namespace quillon::eip
