/*
 * Compiles the ParGen parameters and the EtherNetIP master scan list into one flat byte image. The
 * image holds a fixed-size parameter block ending in a checksum, a table of fixed-size connection
 * records, and a segment area with the electronic-key and data-segment bytes the records point to.
 * Build_Bank_Image loads both files first and passes their parsed contents to buildBankImage. That
 * function starts from reset defaults, lays the parameters over them, then walks the enabled
 * scan-list rows, assigning running input/output offsets and segment addresses. All multi-byte
 * values are stored little-endian. Save_Bank_File writes the finished image to disk.
 */
#include "core/image/bank_image.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/common/ascii_text.h"
#include "core/common/ip_address.h"
#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "core/eip/scan_list.h"
#include "core/params/pargen_file.h"

namespace quillon::image {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Octets = std::array<std::uint8_t, 4>;

// Used only to reserve capacity for the image up front; nothing is checked against it.
constexpr std::uint32_t kImageMaxSize = 128 * 1024;

// The compiler's integer rule: optional sign and decimal digits, or hexadecimal digits after
// "$", "x" or "0x" in either case.
std::optional<std::int64_t> imageNumber(std::string_view text) {
    // With the extra prefixes, "$1F", "x1F" and "0x1F" all read as 31.
    common::NumberTextOptions o;
    o.extraHexPrefixes = true;
    return common::parseNumberText(text, o);
}

bool isYes(std::string_view s) {
    return common::isFlagSet(s, common::FlagRule::TrimUpper);
}

// Stores the low 16 bits, low byte first. Negative values wrap through the unsigned cast, so -1 is
// stored as FF FF.
void put16(Bytes& b, std::size_t at, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    b[at] = static_cast<std::uint8_t>(u & 0xFFu);
    b[at + 1] = static_cast<std::uint8_t>((u >> 8) & 0xFFu);
}
// Stores the low 32 bits, low byte first: 44818 becomes 12 AF 00 00.
void put32(Bytes& b, std::size_t at, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFFu);
}
void putOctets(Bytes& b, std::size_t at, const Octets& o) {
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = o[i];
}

// Low 8 bits of each UTF-16 code unit of a UTF-8 text: the device stores one byte per
// character.
Bytes stationNameBytes(std::string_view utf8) {
    Bytes out;
    // Past the end of the text a continuation reads as 0, so a truncated sequence never indexes
    // out of range. The index then jumps past the end and the loop stops.
    auto cont = [&](std::size_t k) -> std::uint32_t {
        return k < utf8.size() ? (static_cast<unsigned char>(utf8[k]) & 0x3Fu) : 0u;
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::uint32_t c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t len = 1;
        // Lead bytes are classified by value alone. A stray continuation byte falls through to the
        // single-byte case and is stored unchanged.
        if (c >= 0xF0) {
            cp = ((c & 0x07u) << 18) | (cont(i + 1) << 12) | (cont(i + 2) << 6) | cont(i + 3);
            len = 4;
        } else if (c >= 0xE0) {
            cp = ((c & 0x0Fu) << 12) | (cont(i + 1) << 6) | cont(i + 2);
            len = 3;
        } else if (c >= 0xC0) {
            cp = ((c & 0x1Fu) << 6) | cont(i + 1);
            len = 2;
        }
        // For example, U+10437 gives v = 0x0437 and the units D801 and DC37, which are stored as
        // the bytes 01 and 37.
        if (cp > 0xFFFF) {  // a surrogate pair: two characters
            const std::uint32_t v = cp - 0x10000;
            out.push_back(static_cast<std::uint8_t>((0xD800u + (v >> 10)) & 0xFFu));
            out.push_back(static_cast<std::uint8_t>((0xDC00u + (v & 0x3FFu)) & 0xFFu));
        } else {
            // For example, "é" (C3 A9) decodes to 0xE9 and is stored as the single byte E9.
            out.push_back(static_cast<std::uint8_t>(cp & 0xFFu));
        }
        i += len;
    }
    return out;
}

// A byte list "0x01, 2,0x03,": items that are not integers 0..255 are passed over.
Bytes byteList(std::string_view text) {
    Bytes out;
    // Each comma-separated item is parsed separately. For "0x01, 2,0x03," the trailing empty item
    // fails to parse and is skipped, giving 01 02 03, and an item such as "300" is dropped because
    // it is out of range.
    while (true) {
        const auto comma = text.find(',');
        const auto item = common::trimmed(text.substr(0, comma));
        const auto v = imageNumber(item);
        if (v && *v >= 0 && *v <= 255)
            out.push_back(static_cast<std::uint8_t>(*v));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// The header is a 16-bit length of n + 2, the type byte, then the count of 16-bit words rounded
// up. Five data bytes give 07 00, the type, 03 and then the five bytes, nine bytes in all. That
// stored size is what moves the next segment address on.
Bytes storedSegment(std::uint8_t type, const Bytes& data) {
    const std::size_t n = data.size();
    Bytes seg(4);
    put16(seg, 0, static_cast<std::int64_t>(n + 2));
    seg[2] = type;
    seg[3] = static_cast<std::uint8_t>(((n + 1) / 2) & 0xFFu);
    seg.insert(seg.end(), data.begin(), data.end());
    return seg;
}

// These values stand when there is no ParGen. readParameters overwrites the ports and the PROFINET
// address fields, but not the three fields written at fixed offsets.
void resetBlock(Bytes& blk) {
    put32(blk, 0x000, 250000);
    put32(blk, 0x00C, 9600);
    putOctets(blk, block::kProfinetIp, {192, 168, 2, 205});
    putOctets(blk, block::kProfinetMask, {255, 255, 255, 0});
    putOctets(blk, block::kProfinetGateway, {255, 255, 255, 255});
    put16(blk, block::kPorts, 10000);
    put16(blk, block::kPorts + 2, 10001);
    put16(blk, block::kPorts + 4, 10001);
    put32(blk, 0x03C, 9600);
}

// The compiler's reading of an octet or number text: its own number rule, and the editor's
// default where the text is not a number.
std::int64_t storedNumber(const std::string& text, const std::string& editorDefault) {
    // The text is tried first, then the editor default, then 0. Text "abc" with default "192"
    // gives 192.
    return imageNumber(text).value_or(imageNumber(editorDefault).value_or(0));
}

Octets storedOctets(const params::OctetTexts& texts, const params::OctetTexts& defaults) {
    Octets o{};
    for (std::size_t i = 0; i < 4; ++i)
        o[i] = static_cast<std::uint8_t>(
            static_cast<std::uint64_t>(storedNumber(texts[i], defaults[i])) & 0xFFu);
    return o;
}

// Reads the communication parameters into the block; returns whether the PROFINET
// diagnostic is enabled.
bool readParameters(const params::ParGen& p, Bytes& blk) {
    // These ports replace the reset values whenever a ParGen is present.
    put16(blk, block::kPorts, 5000);
    put16(blk, block::kPorts + 2, 44818);
    put16(blk, block::kPorts + 4, 44818);

    // A default-constructed ParGen supplies the editor's default text for each octet, used where
    // the user's text is not a number.
    const params::ParGen defaults;
    const Octets noGateway{255, 255, 255, 255};
    auto side = [&](const params::IpSide& s, const params::IpSide& d, std::size_t ip,
                    std::size_t mask, std::size_t gateway) {
        putOctets(blk, ip, storedOctets(s.IP, d.IP));
        putOctets(blk, mask, storedOctets(s.SM, d.SM));
        // Without EN_GAT the gateway stays all 255 and the entered gateway is ignored.
        putOctets(blk, gateway, s.EN_GAT ? storedOctets(s.GAT, d.GAT) : noGateway);
    };
    side(p.EtherNetIP_Master, defaults.EtherNetIP_Master, block::kEipIp, block::kEipMask,
         block::kEipGateway);
    side(p.PROFINET, defaults.PROFINET, block::kProfinetIp, block::kProfinetMask,
         block::kProfinetGateway);

    const Bytes nameBytes = stationNameBytes(p.PROFINET_NAME_STA);
    // Names longer than kNameOfStationSize bytes are cut off. A shorter name leaves the rest of
    // the field as the block already held it.
    for (std::size_t i = 0; i < nameBytes.size() && i < block::kNameOfStationSize; ++i)
        blk[block::kNameOfStation + i] = nameBytes[i];

    return p.PROFINET_ENABLE_DIAGNOSTIC;
}

std::string rowMessage(std::size_t rowNumber, const std::string& what) {
    return "Error row " + std::to_string(rowNumber) + " of " + eip::kScanListFileName + "!! " +
           what;
}

std::int64_t number(const common::StoredRow& row, int column, std::int64_t fallback) {
    // Both an absent column and text that is not a number give the fallback.
    const auto& a = row[column];
    if (!a)
        return fallback;
    return imageNumber(*a).value_or(fallback);
}

std::uint16_t number16(const common::StoredRow& row, int column, std::int64_t fallback) {
    // Keeps only the low 16 bits: 70000 becomes 4464.
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(number(row, column, fallback)) &
                                      0xFFFFu);
}

// A segment's byte list when its box is ticked and its list is not empty.
std::optional<Bytes> segmentBytes(const common::StoredRow& row, int enableColumn, int listColumn) {
    const auto& list = row[listColumn];
    // A list whose items are all invalid still gives an empty byte vector rather than nothing.
    // That vector is later stored as a four-byte segment with no data.
    if (!isYes(row.text(enableColumn)) || !list || list->empty())
        return std::nullopt;
    return byteList(*list);
}

CompiledRow compiledRow(const common::StoredRow& row, std::size_t rowNumber) {
    using namespace eip;
    CompiledRow c;
    c.rowNumber = rowNumber;
    c.ip = {255, 255, 255, 255};
    // An absent address column gives all 255. A present one is parsed over zeros, so whatever
    // Parse_IP_Address leaves unset stays 0.
    if (const auto& a = row[kColIpAddress]) {
        c.ip = {0, 0, 0, 0};
        common::Parse_IP_Address(*a, c.ip);
    }
    c.numInput = number16(row, kColNumInput, 0);
    c.numOutput = number16(row, kColNumOutput, 0);
    // The fallbacks 1, 100, 1 and 101 apply when the column is absent or not a number.
    c.instanceTO = number16(row, kColInstanceTO, 1);
    c.connPointTO = number16(row, kColConnPointTO, 100);
    c.instanceOT = number16(row, kColInstanceOT, 1);
    c.connPointOT = number16(row, kColConnPointOT, 101);
    // keyEnabled follows the tick box alone, while key also needs a non-empty list.
    c.keyEnabled = isYes(row.text(kColEnableKey));
    c.key = segmentBytes(row, kColEnableKey, kColElectronicKey);
    c.dataSegment = segmentBytes(row, kColEnableDataSegment, kColDataSegment);
    return c;
}

struct Connection {
    Bytes record = Bytes(kRecordSize, 0);
    std::optional<Bytes> key;
    std::optional<Bytes> data;
};

}  // namespace

std::uint32_t blockChecksum(const std::uint8_t* blk) {
    std::uint32_t sum = 0;
    // Sums every byte before the checksum field into 32 bits, wrapping on overflow. It must run
    // after all other block fields are written.
    for (std::size_t i = 0; i < kChecksumOffset; ++i)
        sum += blk[i];
    return sum;
}

std::vector<CompiledRow> compiledRows(const std::vector<common::StoredRow>& rows) {
    std::vector<CompiledRow> out;
    std::size_t rowNumber = 0;
    for (const common::StoredRow& row : rows) {
        // The counter advances for disabled rows too, so rowNumber matches the row's position in
        // the file.
        ++rowNumber;
        if (isYes(row.text(eip::kColEnable)))
            out.push_back(compiledRow(row, rowNumber));
    }
    return out;
}

common::Result<std::vector<std::uint8_t>> Build_Bank_Image(const project::Project& project,
                                                           const text::TextTable& texts) {
    // Both files are taken before anything is built, so a broken one stops the build whole.
    auto parGen = params::storedParGen(project.file(project::StepFile::ParGen));
    if (!parGen)
        return parGen.error();
    auto rules = eip::storedScanList(project.file(project::StepFile::EtherNetIP_Master_Rules));
    if (!rules)
        return rules.error();
    // A missing file becomes a null pointer, and the build then keeps the defaults for that part.
    return buildBankImage(parGen->has_value() ? &(*parGen)->values : nullptr,
                          rules->has_value() ? &**rules : nullptr, texts);
}

common::Result<std::vector<std::uint8_t>> buildBankImage(
    const params::ParGen* parGen, const std::vector<common::StoredRow>* rules,
    const text::TextTable& texts) {
    Bytes blk(kBlockSize, 0);
    resetBlock(blk);
    bool diagnostic = false;
    if (parGen)
        diagnostic = readParameters(*parGen, blk);
    // Always written after readParameters, so the table address does not depend on ParGen.
    put32(blk, block::kTableAddressField, kTableAddress);

    std::vector<Connection> connections;
    std::int64_t inputOffset = 0;
    std::int64_t outputOffset = 0;
    // Segment addresses are absolute, counted from the image base plus the offset of the segment
    // area.
    std::uint32_t nextSegment = kImageBase + static_cast<std::uint32_t>(kSegmentAreaOffset);

    if (rules) {
        using namespace eip;
        // Enabled rows are counted before any record is built, so an oversized scan list fails
        // before any other work is done.
        std::size_t enabled = 0;
        for (const common::StoredRow& row : *rules)
            if (isYes(row.text(kColEnable)))
                ++enabled;
        if (enabled > kMaxConnections)
            return common::Error{
                text::fillTextArgs(texts.get(texts::ErrorEtherNetIPMasterRulesXml),
                                   {std::to_string(enabled), std::to_string(kMaxConnections)})};

        std::size_t rowNumber = 0;
        for (const common::StoredRow& row : *rules) {
            ++rowNumber;
            if (!isYes(row.text(kColEnable)))
                continue;

            const CompiledRow cr = compiledRow(row, rowNumber);
            Connection c;
            Bytes& r = c.record;
            // Record layout: IP at 0, start/count/running offset of inputs at 4, 6 and 8, the same
            // for outputs at 10, 12 and 14, then instances and connection points, the poll time at
            // 24, flags at 28, and the key and data addresses at 32 and 36.
            putOctets(r, 0, cr.ip);
            put16(r, 4, number(row, kColStartInput, 0));
            put16(r, 6, cr.numInput);
            // Offsets accumulate across enabled rows: connections with 10 and 6 inputs get offsets
            // 0 and 10, and the total becomes 16.
            put16(r, 8, inputOffset);
            inputOffset += cr.numInput;

            put16(r, 10, number(row, kColStartOutput, 0));
            put16(r, 12, cr.numOutput);
            put16(r, 14, outputOffset);
            outputOffset += cr.numOutput;

            put16(r, 16, cr.instanceTO);
            put16(r, 18, cr.connPointTO);
            put16(r, 20, cr.instanceOT);
            put16(r, 22, cr.connPointOT);
            put32(r, 24, number(row, kColTimePoll, 1000));

            std::uint32_t flags = 0;
            // The T-O header size goes in bits 0 to 2 and the O-T size in bits 3 to 5, while
            // Default O-T sets 32. T-O "2" with O-T "Default" gives 34. A non-numeric O-T other
            // than Default also gives 4 * 8 = 32.
            const std::string_view tO = row.text(kColDimHeaderTO, "Default");
            if (common::asciiUpper(tO) != "DEFAULT")
                flags |= static_cast<std::uint32_t>(imageNumber(tO).value_or(0) & 7);
            const std::string_view oT = row.text(kColDimHeaderOT, "Default");
            if (common::asciiUpper(oT) == "DEFAULT")
                flags |= 32;
            else
                flags |= static_cast<std::uint32_t>((imageNumber(oT).value_or(4) & 7) * 8);

            // The key segment of a record takes its address before the record's data segment;
            // the serialisation below walks them in the same order.
            auto segment = [&](const std::optional<Bytes>& bytes, std::uint8_t type,
                               std::size_t limit, const char* what,
                               std::optional<Bytes>& stored) -> common::Status {
                if (!bytes)
                    return std::nullopt;
                // The limit applies to the raw byte list, before the four header bytes are added.
                if (bytes->size() > limit)
                    return common::Error{rowMessage(
                        rowNumber, std::string(what) + " has " + std::to_string(bytes->size()) +
                                       " bytes; the image holds at most " + std::to_string(limit) +
                                       ".")};
                stored = storedSegment(type, *bytes);
                return std::nullopt;
            };
            if (auto e = segment(cr.key, kKeySegmentType, kMaxKeyBytes, "Electronic Key", c.key))
                return *e;
            if (auto e = segment(cr.dataSegment, kDataSegmentType, kMaxDataSegmentBytes,
                                 "Data Segment", c.data))
                return *e;
            // The address advances by the stored size, header included. With a 3-byte key at
            // address A, the key takes seven bytes and the data segment starts at A + 7.
            if (c.key) {
                put32(r, 32, nextSegment);
                nextSegment += static_cast<std::uint32_t>(c.key->size());
            } else {
                // Records without a segment all point at the one shared empty segment.
                put32(r, 32, kEmptySegmentAddress);
            }
            if (c.data) {
                put32(r, 36, nextSegment);
                nextSegment += static_cast<std::uint32_t>(c.data->size());
            } else {
                put32(r, 36, kEmptySegmentAddress);
            }

            // ResetData is read untrimmed.
            if (common::isFlagSet(row.text(kColResetData, "N"), common::FlagRule::Upper))
                flags |= 256;
            put32(r, 28, flags);

            connections.push_back(std::move(c));
        }
    }

    put32(blk, block::kTotalInput, inputOffset);
    put32(blk, block::kTotalOutput, outputOffset);
    // The diagnostic takes two output bytes after the connections. With 16 output bytes its
    // position is 17 and the total becomes 18.
    if (diagnostic) {
        put32(blk, block::kDiagnosticPosition, outputOffset + 1);
        put32(blk, block::kTotalOutput, outputOffset + 2);
    }
    // Computed last, after every block field, including totals and diagnostic, is in place.
    put32(blk, kChecksumOffset, blockChecksum(blk.data()));

    Bytes image = blk;
    image.reserve(kImageMaxSize);
    for (const Connection& c : connections)
        image.insert(image.end(), c.record.begin(), c.record.end());
    // Pads past the unused records up to the empty segment's two zero bytes, so the segment area
    // starts where the computed addresses expect it.
    image.resize(kEmptySegmentOffset + 2, 0);  // unused records and the empty segment
    // Key then data for each connection, in record order: the same order in which the addresses
    // were assigned.
    for (const Connection& c : connections) {
        if (c.key)
            image.insert(image.end(), c.key->begin(), c.key->end());
        if (c.data)
            image.insert(image.end(), c.data->begin(), c.data->end());
    }
    return image;
}

common::Status Save_Bank_File(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& image,
                              const text::TextTable& texts) {
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path();
    // Missing parent folders are created. A failure reports the file path together with the system
    // message.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return common::Error{texts.get(texts::CannotWriteFile) + path.string() + ": " +
                                 ec.message()};
    }
    // A file the user made read-only is not replaced behind their back.
    const auto st = std::filesystem::status(path, ec);
    // If the status cannot be read, for example because the file does not exist yet, the read-only
    // check is skipped.
    if (!ec && std::filesystem::is_regular_file(st) &&
        (st.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return common::Error{texts.get(texts::CannotWriteFile) + path.string() + ": " +
                             std::make_error_code(std::errc::permission_denied).message()};
    // The bytes are passed unchanged as a string view over the image buffer.
    return common::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), texts);
}

}  // namespace quillon::image
