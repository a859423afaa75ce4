/*
 * Reads the text of an EDS file in one pass, taking the device identity from "[Device]" and the
 * entries of "[Connection Manager]", and decodes each connection entry into a TConnData with its
 * instances and connection points. The entry's fields come from splitConnectionFields, and its
 * path field is turned into bytes by decodePathBytes and walked with the segment readers. An entry
 * whose path contains a bracketed token is kept as text until the pass ends, then decoded with
 * parameter defaults from an EdsParamsIndex built on the same text. The remaining functions format
 * the identity and the connections for display.
 */
#include "core/eip/eds_connections.h"

#include <algorithm>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_file.h"
#include "core/eip/target_config.h"

namespace quillon::eip {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// Cuts at every "," or ";" outside double quotes; the quotes stay in the fields, which are views
// into `s`. Empty fields between separators are kept, but nothing follows a final separator:
// "a,,b;" gives "a", "" and "b".
std::vector<std::string_view> splitConnectionFields(std::string_view s) {
    std::vector<std::string_view> fields;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == ';')) {
            fields.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < s.size())
        fields.push_back(s.substr(start));
    return fields;
}

namespace {

// Any index outside the path reads as 0, so the segment readers may run past the end without
// reading out of bounds.
std::uint8_t byteAt(const std::vector<std::uint8_t>& path, std::int64_t i) {
    return i >= 0 && static_cast<std::uint64_t>(i) < path.size() ? path[static_cast<std::size_t>(i)]
                                                                 : 0;
}

// Reads `count` bytes from `i` with the least significant first: bytes 0x96, 0x00 give 0x0096,
// that is 150.
std::uint32_t littleEndianAt(const std::vector<std::uint8_t>& path, std::int64_t i, int count) {
    std::uint32_t v = 0;
    for (int k = count - 1; k >= 0; --k)
        v = v << 8 | byteAt(path, i + k);
    return v;
}

// The 8/16/32-bit segment at pos (segment byte `kind8`, `kind8`+1, `kind8`+2).
std::uint32_t readSegment(const std::vector<std::uint8_t>& path, std::int64_t& pos,
                          std::uint8_t kind8) {
    const std::uint8_t segment = byteAt(path, pos);
    if (segment == kind8) {
        ++pos;
        return byteAt(path, pos);
    }
    if (segment == kind8 + 1) {
        ++pos;
        if (pos % 2)
            ++pos;  // pad byte
        const std::uint32_t v = littleEndianAt(path, pos, 2);
        ++pos;
        return v;
    }
    // Every segment byte other than `kind8` and `kind8`+1 is read in the 32-bit form, with the
    // value aligned to a multiple of 4.
    ++pos;
    pos = (pos + 3) / 4 * 4;
    const std::uint32_t v = littleEndianAt(path, pos, 4);
    pos += 3;
    return v;
}

// Connection point segments in the 8-, 16- and 32-bit forms, in the order readSegment expects from
// kind8 0x2C.
bool isConnPointSegment(std::uint8_t b) {
    return b >= 0x2C && b <= 0x2E;
}
// Instance segments in the three forms, from kind8 0x24.
bool isInstanceSegment(std::uint8_t b) {
    return b >= 0x24 && b <= 0x26;
}

// Index of the first byte after pos that satisfies `pred`; -1 when none does or when it is the
// last byte of the path (a segment byte needs a value after it).
template <class Pred>
std::int64_t findSegment(const std::vector<std::uint8_t>& path, std::int64_t pos, Pred pred) {
    const auto size = static_cast<std::int64_t>(path.size());
    for (std::int64_t i = std::max<std::int64_t>(pos + 1, 0); i < size; ++i)
        if (pred(path[static_cast<std::size_t>(i)]))
            return i == size - 1 ? -1 : i;
    return -1;
}

// The order of the keys is the order of the cases in readDeviceLine. Each key ends in " =" because
// deviceLineKeysAligned writes one blank before every "=".
const std::string_view kDeviceKeys[] = {
    "VENDCODE =", "PRODTYPE =", "PRODCODE =", "MAJREV =", "MINREV ="};

// The line upper-cased, with whatever run of blanks and tabs stands before each "=" (none
// included) written as one blank: makers align their keys with several blanks or tabs.
std::string deviceLineKeysAligned(std::string_view line) {
    // For example "VendCode\t\t= 1;" becomes "VENDCODE = 1;", and "VendCode=1;" becomes "VENDCODE
    // =1;".
    std::string out;
    out.reserve(line.size() + 1);
    for (const char c : common::asciiUpper(line)) {
        if (c == '=') {
            while (!out.empty() && isBlank(out.back()))
                out.pop_back();
            out += ' ';
        }
        out += c;
    }
    return out;
}

// Only the first key found in the line sets a field. The casts keep the low bits of the value, so
// 0x1FFFF stored as VendCode becomes 0xFFFF.
void readDeviceLine(std::string_view line, EdsDeviceIdentity& d) {
    const std::string upper = deviceLineKeysAligned(line);
    for (std::size_t k = 0; k < std::size(kDeviceKeys); ++k) {
        if (upper.find(kDeviceKeys[k]) == std::string::npos)
            continue;
        const auto v = static_cast<std::uint64_t>(GetDeviceValue(upper, kDeviceKeys[k]));
        switch (k) {
            case 0:
                d.VendCode = static_cast<std::uint16_t>(v);
                break;
            case 1:
                d.ProdType = static_cast<std::uint16_t>(v);
                break;
            case 2:
                d.ProdCode = static_cast<std::uint16_t>(v);
                break;
            case 3:
                d.MajRev = static_cast<std::uint8_t>(v);
                break;
            default:
                d.MinRev = static_cast<std::uint8_t>(v);
                break;
        }
        return;
    }
}

}  // namespace

// Returns 0 when the key is absent or empty, when no ";" follows it, or when the value does not
// parse.
std::int64_t GetDeviceValue(std::string_view str, std::string_view DevObj) {
    const auto at = str.find(DevObj);
    if (at == std::string_view::npos || DevObj.empty())
        return 0;
    std::string_view rest = str.substr(at + DevObj.size());
    // One blank after "=" is passed over; a value written right after "=" still counts.
    if (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    rest = common::trimmed(rest);
    const auto semicolon = rest.find(';');
    if (semicolon == std::string_view::npos)
        return 0;
    std::string value(common::trimmed(rest.substr(0, semicolon)));
    // Upper-casing turned a hex prefix into "0X"; it is written back as "0x" before parsing, so
    // "MAJREV = 0X0A;" reads the text "0x0A".
    if (value.starts_with("0X"))
        value[1] = 'x';
    return common::parseNumberText(value).value_or(0);
}

// Each token is a byte in hex without a prefix; "0x" is added before parsing. A token that does
// not parse or lies outside 0..0xFF is passed to `passedOver` with its offset and text and
// contributes no byte. A "[name]" token is replaced by the bytes that `paramBytes` gives. The path
// never grows beyond kMaxPathBytes.
std::vector<std::uint8_t> decodePathBytes(std::string_view pathField,
                                          const PathParamBytes& paramBytes,
                                          const PathTokenPassedOver& passedOver) {
    std::vector<std::uint8_t> path;
    std::size_t i = 0;
    while (i < pathField.size() && path.size() < kMaxPathBytes) {
        // Quotes separate tokens: a path written as several strings ("20 04" "24 96", or
        // strings on consecutive lines) reads as the bytes of all of them.
        auto separates = [](char c) { return isBlank(c) || c == '"'; };
        while (i < pathField.size() && separates(pathField[i]))
            ++i;
        const std::size_t start = i;
        while (i < pathField.size() && !separates(pathField[i]))
            ++i;
        if (start == i)
            break;
        const std::string_view word = pathField.substr(start, i - start);
        // The name must have at least one character: "[]" is parsed as a hex token and is passed
        // over.
        if (paramBytes && word.size() > 2 && word.front() == '[' && word.back() == ']') {
            if (const auto bytes = paramBytes(word.substr(1, word.size() - 2)))
                for (std::size_t b = 0; b < bytes->size() && path.size() < kMaxPathBytes; ++b)
                    path.push_back((*bytes)[b]);
            else if (passedOver)
                passedOver(start, word);
            continue;
        }
        const std::string token = "0x" + std::string(word);
        const auto v = common::parseNumberText(token, {.leadingBlanks = false, .wide = true});
        if (v && *v >= 0 && *v <= 0xFF)
            path.push_back(static_cast<std::uint8_t>(*v));
        else if (passedOver)
            passedOver(start, word);
    }
    return path;
}

// With an instance segment at pos, returns its value and leaves pos on its last byte.
std::uint32_t Get_Instance(const std::vector<std::uint8_t>& Path, std::int64_t& pos) {
    if (!isInstanceSegment(byteAt(Path, pos))) {
        // No instance segment: instance 1, and the connection point search starts at the
        // third path byte.
        pos = 1;
        return 1;
    }
    return readSegment(Path, pos, 0x24);
}

std::uint32_t Get_ConnectionPoint(const std::vector<std::uint8_t>& Path, std::int64_t& pos) {
    return readSegment(Path, pos, 0x2C);
}

// Needs at least 15 fields and a path of at least 6 bytes. On any failure it returns false and
// leaves List_Conn unchanged. Trace of the path "20 04 24 96 2C 64 2C 65": pos 2 gives instance
// 0x96 (150) with pos 3. The connection point at 4 gives 0x64 (100), and the next segment, at 6,
// gives ConnPointTO 0x65 (101), with InstanceTO still 150.
bool DecodeConnStr(std::string_view ConnStr, std::vector<TConnData>& List_Conn,
                   const PathParamBytes& paramBytes) {
    const auto fields = splitConnectionFields(ConnStr);
    if (fields.size() < 15)
        return false;

    TConnData c;
    // A field 1 that does not parse becomes -1, so every bit is set and both header values become
    // 7.
    const auto params = common::parseNumberText(common::trimmed(fields[1])).value_or(-1);
    const auto bits = static_cast<std::uint32_t>(params);
    c.DimHeaderOT = static_cast<std::uint8_t>((bits >> 8) & 7);
    c.DimHeaderTO = static_cast<std::uint8_t>((bits >> 12) & 7);
    c.RpiOT = common::trimmed(fields[2]);
    c.SizeOT = common::trimmed(fields[3]);
    c.RpiTO = common::trimmed(fields[5]);
    c.SizeTO = common::trimmed(fields[6]);
    c.FormatOT = common::trimmed(fields[4]);
    c.FormatTO = common::trimmed(fields[7]);
    c.TargetConfSize = common::trimmed(fields[10]);
    c.TargetConfFormat = common::trimmed(fields[11]);
    c.ConnName = common::trimmed(fields[12]);
    c.HelpStr = common::trimmed(fields[13]);

    const std::vector<std::uint8_t> path = decodePathBytes(fields[14], paramBytes);
    if (path.size() < 6)
        return false;
    std::int64_t pos;
    // The first path byte decides where the instance segment is expected; a path starting with any
    // other byte is rejected.
    switch (path[0]) {
        case 0x20:
            pos = 2;
            break;
        case 0x21:
            pos = 4;
            break;
        case 0x22:
            pos = 8;
            break;
        default:
            return false;
    }
    c.InstanceOT = Get_Instance(path, pos);
    c.InstanceTO = c.InstanceOT;

    pos = findSegment(path, pos, isConnPointSegment);
    if (pos < 0)
        return false;
    c.ConnPointOT = Get_ConnectionPoint(path, pos);

    // The segment after the O→T connection point may be a second instance, which then applies to
    // T→O alone; without it, T→O keeps the O→T instance.
    pos = findSegment(path, pos,
                      [](std::uint8_t b) { return isInstanceSegment(b) || isConnPointSegment(b); });
    if (pos < 0)
        return false;
    if (isInstanceSegment(path[static_cast<std::size_t>(pos)])) {
        c.InstanceTO = Get_Instance(path, pos);
        pos = findSegment(path, pos, isConnPointSegment);
        if (pos < 0)
            return false;
    }
    c.ConnPointTO = Get_ConnectionPoint(path, pos);

    // The index is 1-based; readEdsDocument numbers its connections again when it gathers them.
    c.ConnIndex = static_cast<std::int32_t>(List_Conn.size() + 1);
    List_Conn.push_back(std::move(c));
    return true;
}

// Field 5 is the size in bytes (1 to 8) and field 11 the default value, given little-endian: size
// 2 and value 0x1234 give 0x34, 0x12. Returns nullopt when the entry is unreadable, missing or
// short, or when its size or value does not parse or the size is out of range. The text is not
// kept, since each path asks once.
std::optional<std::vector<std::uint8_t>> parameterDefaultBytes(EdsParamsIndex& params,
                                                               std::string_view name) {
    const ParamEnumText text = params.get(name, false);
    if (text.unreadable || text.Param.empty())
        return std::nullopt;
    const std::vector<std::string> f = splitEdsFields(text.Param, 12);
    if (f.size() < 12)
        return std::nullopt;
    const auto size = common::parseNumberText(common::trimmed(f[5]), {.wide = true});
    const auto value = common::parseNumberText(common::trimmed(f[11]), {.wide = true});
    if (!size || *size < 1 || *size > 8 || !value)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::int64_t i = 0; i < *size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(*value) >> (8 * i)));
    return bytes;
}

// `alsoVisit` sees every line before any filtering. The slots keep the EDS order, so a deferred
// entry takes its place among the ones decoded at once.
EdsDocument readEdsDocument(std::string text, const EdsLineVisitor& alsoVisit) {
    EdsDocument doc;
    EdsConnections& result = doc.connections;
    result.fileFound = true;
    // Entries in EDS order: decoded at once, or kept as text when their path may refer to a
    // parameter (decoded after the pass, when "[Params]" is known).
    struct Slot {
        std::vector<TConnData> decoded;  // none or one
        std::string deferred;
    };
    std::vector<Slot> slots;
    bool anyDeferred = false;
    bool inDevice = false;
    bool inConnections = false;
    bool pending = false;
    std::string entry;
    // An entry that contains "[" is deferred. Any other entry is decoded now, and dropped if that
    // fails, because an empty slot is not kept.
    auto flush = [&] {
        if (pending) {
            Slot slot;
            if (entry.find('[') != std::string::npos) {
                slot.deferred = std::move(entry);
                anyDeferred = true;
            } else {
                DecodeConnStr(entry, slot.decoded);
            }
            if (!slot.decoded.empty() || !slot.deferred.empty())
                slots.push_back(std::move(slot));
        }
        pending = false;
        entry.clear();
    };
    const auto visit = [&](std::string_view line, bool hasBracket, std::size_t offset) {
        if (alsoVisit)
            alsoVisit(line, hasBracket, offset);
        if (line.empty())
            return;
        // A line starting with "[" ends any section. Leaving "[Connection Manager]" flushes the
        // entry that is being built.
        if (line.front() == '[') {
            inDevice = false;
            if (inConnections)
                flush();
            inConnections = false;
            if (line.find("[Device]") != std::string_view::npos) {
                inDevice = true;
                return;
            }
            if (line.find("[Connection Manager]") != std::string_view::npos) {
                flush();
                inConnections = true;
                return;
            }
        } else if (hasBracket) {
            if (line.find("[Device]") != std::string_view::npos) {
                inDevice = true;
                return;
            }
            if (line.find("[Connection Manager]") != std::string_view::npos) {
                flush();
                inConnections = true;
                return;
            }
        }
        if (inDevice)
            readDeviceLine(line, result.device);
        if (!inConnections)
            return;
        // A line starting with "Connection" begins a new entry with its text after "=". The
        // following lines without "=" are continuation lines and are appended until the next entry
        // or section.
        if (line.starts_with("Connection")) {
            flush();
            pending = true;
            const auto eq = line.find('=');
            if (eq != std::string_view::npos)
                entry = common::trimmed(line.substr(eq + 1));
        } else if (pending && line.find('=') == std::string_view::npos) {
            entry += line;
        }
    };
    doc.text = scanEdsText(std::move(text), visit);
    flush();

    std::optional<EdsParamsIndex> params;
    // The index is built only when an entry was deferred. The lambda below dereferences it only
    // while decoding such an entry, so it never runs on an empty optional.
    if (anyDeferred)
        params.emplace(doc.text);
    const PathParamBytes paramBytes = [&](std::string_view name) {
        return parameterDefaultBytes(*params, name);
    };
    for (Slot& slot : slots) {
        if (!slot.deferred.empty())
            DecodeConnStr(slot.deferred, slot.decoded, paramBytes);
        for (TConnData& c : slot.decoded) {
            // Entries dropped on failure and entries decoded late leave gaps or changed orders, so
            // the connections are numbered here from 1 in EDS order.
            c.ConnIndex = static_cast<std::int32_t>(result.List_Conn.size() + 1);
            result.List_Conn.push_back(std::move(c));
        }
    }
    return doc;
}

// nullopt only when the file's bytes cannot be read.
std::optional<EdsDocument> readEdsDocumentFile(const std::string& path) {
    auto bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return readEdsDocument(decodeEdsBytes(std::move(*bytes)));
}

EdsConnections readEdsConnections(const std::vector<std::string>& lines) {
    return readEdsDocument(joinLines(lines)).connections;
}

// An unreadable file gives a default EdsConnections, with none of the fields readEdsDocument sets,
// such as fileFound.
EdsConnections readEdsConnectionsFile(const std::string& path) {
    auto doc = readEdsDocumentFile(path);
    if (!doc)
        return {};
    return std::move(doc->connections);
}

// Empty when every identity field is zero. Otherwise 8 bytes with each 16-bit field least
// significant first: VendCode 0x0001 gives 0x01, 0x00, and MajRev 3 gives 0x83.
std::string electronicKeyText(const EdsDeviceIdentity& d) {
    if (d.allZero())
        return {};
    const std::vector<std::uint8_t> key = {
        static_cast<std::uint8_t>(d.VendCode & 0xFF),
        static_cast<std::uint8_t>(d.VendCode >> 8),
        static_cast<std::uint8_t>(d.ProdType & 0xFF),
        static_cast<std::uint8_t>(d.ProdType >> 8),
        static_cast<std::uint8_t>(d.ProdCode & 0xFF),
        static_cast<std::uint8_t>(d.ProdCode >> 8),
        // The major revision has 7 bits; bit 7 is the key's compatibility flag.
        static_cast<std::uint8_t>((d.MajRev & 0x7F) | 0x80),
        d.MinRev,
    };
    return formatByteList(key, ", ");
}

// 4 is shown as "Default" for O→T, while for T→O that is 0 (below).
std::string dimHeaderOTText(std::uint8_t v) {
    return v == 4 ? "Default" : std::to_string(v);
}
std::string dimHeaderTOText(std::uint8_t v) {
    return v == 0 ? "Default" : std::to_string(v);
}

// The nine columns are the entry name, its name and help text, the O→T and T→O instances and
// connection points, and the two header sizes.
std::array<std::string, 9> connectionGridRow(const TConnData& c) {
    return {"Connection" + std::to_string(c.ConnIndex),
            c.ConnName,
            c.HelpStr,
            std::to_string(c.InstanceOT),
            std::to_string(c.ConnPointOT),
            std::to_string(c.InstanceTO),
            std::to_string(c.ConnPointTO),
            dimHeaderOTText(c.DimHeaderOT),
            dimHeaderTOText(c.DimHeaderTO)};
}

}  // namespace quillon::eip
