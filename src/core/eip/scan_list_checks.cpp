/*
 * Validates the scan-list cells before they are accepted. For each enabled row it checks the IP
 * address, the numeric ranges and the header sizes, and, when they are switched on, the
 * electronic-key and data-segment byte lists; it then compares the summed input and output byte
 * counts with the area sizes. Controllo_dati reads the cells through a ScanCellReader, so the same
 * checks run on a live RuleTable or on a freshly loaded file (checkScanListFile). The first
 * failure ends the run and becomes the returned Error.
 */
#include "core/eip/scan_list_checks.h"

#include <algorithm>

#include "core/common/ascii_text.h"
#include "core/common/ip_address.h"
#include "core/common/number_text.h"
#include "core/eip/scan_list.h"

namespace quillon::eip {

// Walks the list one comma at a time. "0x01, 0x02," gives the parts "0x01" and "0x02" and then an
// empty rest, so the count is 2. In "1,,2" the part between the two commas is empty and is
// rejected, so the result is -1. An empty text gives 0.
int countByteList(std::string_view text) {
    std::string_view rest = common::trimmed(text);
    int count = 0;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view part =
            common::trimmed(comma == std::string_view::npos ? rest : rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{}
                                               : common::trimmed(rest.substr(comma + 1));
        const auto value = common::parseNumberText(part);
        if (!value || *value < 0 || *value > 255)
            return -1;
        ++count;
    }
    return count;
}

// 8 values give kByteListOk, and 7 or 9 give kByteListWrongCount. An empty text counts 0 and is a
// wrong count, but Controllo_dati catches an empty cell first with its own message.
int CheckBytesElectronicKey(std::string_view listBytes) {
    const int n = countByteList(listBytes);
    if (n < 0)
        return kByteListWrongByte;
    return n == kElectronicKeyBytes ? kByteListOk : kByteListWrongCount;
}

// Up to 510 values pass. A count of 0 also passes here, which is why the caller tests for an empty
// cell first.
int CheckBytesDataSegment(std::string_view listBytes) {
    const int n = countByteList(listBytes);
    if (n < 0)
        return kByteListWrongByte;
    return n <= kDataSegmentMaxBytes ? kByteListOk : kByteListWrongCount;
}

namespace {

// Text that cannot be read becomes -1, which every range used here rejects, since the lowest bound
// is 0.
bool inRange(std::string_view text, std::int32_t lo, std::int32_t hi) {
    const std::int32_t v = common::numberOr(text, -1);
    return v >= lo && v <= hi;
}

// Accepts "default" in any letter case and with blanks around it, or a number from 0 to 7.
bool headerSizeOk(std::string_view text) {
    return common::asciiUpper(common::trimmed(text)) == "DEFAULT" || inRange(text, 0, 7);
}

}  // namespace

common::Status Controllo_dati(const ScanCellReader& cell, const text::TextTable& texts,
                              int numByteIn, int numByteOut) {
    std::int64_t totalIn = 0;
    std::int64_t totalOut = 0;
    // Rows are visited in order. A disabled row is skipped, but an enabled row with an empty IP
    // Address ends the scan, so the rows after it are neither checked nor added to the totals.
    for (int row = 1; row <= kScanListRows; ++row) {
        // The message is the row prefix text, then the row number, then the failing check's own
        // text. The Error also carries the row and the column's attribute name.
        auto fail = [&](int column, int textIndex) {
            return common::Error{
                texts.get(texts::ScanListErrorRow) + std::to_string(row) + texts.get(textIndex),
                row, scanListSchema().column(column).attribute};
        };
        // The compiler's reading of Enable, so every row it compiles has been checked.
        if (!common::isFlagSet(cell(row, kColEnable), common::FlagRule::TrimUpper))
            continue;
        if (common::trimmed(cell(row, kColIpAddress)).empty())
            break;
        if (!common::Split_IP_Address(cell(row, kColIpAddress)).valid)
            return fail(kColIpAddress, texts::IpAddressMustBeValid);
        if (!inRange(cell(row, kColStartInput), 0, 65535))
            return fail(kColStartInput, texts::StartInputMustBeMajor);
        if (!inRange(cell(row, kColNumInput), 0, 65535))
            return fail(kColNumInput, texts::NumInputMustBeMajor);
        // The -1 fallback never reaches the total, because inRange has just accepted the cell.
        totalIn += common::numberOr(cell(row, kColNumInput), -1);
        if (!inRange(cell(row, kColStartOutput), 0, 65535))
            return fail(kColStartOutput, texts::StartOutputMustBeMajor);
        if (!inRange(cell(row, kColNumOutput), 0, 65535))
            return fail(kColNumOutput, texts::NumOutputMustBeMajor);
        totalOut += common::numberOr(cell(row, kColNumOutput), -1);
        if (!inRange(cell(row, kColTimePoll), 1, 100000000))
            return fail(kColTimePoll, texts::PollTimeMustBeBetween);
        if (!inRange(cell(row, kColInstanceTO), 0, 65535))
            return fail(kColInstanceTO, texts::InstanceTOMustBe);
        if (!inRange(cell(row, kColConnPointTO), 0, 65535))
            return fail(kColConnPointTO, texts::ConnectionPointTOMust);
        if (!inRange(cell(row, kColInstanceOT), 0, 65535))
            return fail(kColInstanceOT, texts::InstanceOTMustBe);
        if (!inRange(cell(row, kColConnPointOT), 0, 65535))
            return fail(kColConnPointOT, texts::ConnectionPointOTMust);
        if (!headerSizeOk(cell(row, kColDimHeaderTO)))
            return fail(kColDimHeaderTO, texts::DimensionHeaderTOMust);
        if (!headerSizeOk(cell(row, kColDimHeaderOT)))
            return fail(kColDimHeaderOT, texts::DimensionHeaderOTMust);
        // The key and data-segment switches use FlagRule::Upper, while the Enable test above uses
        // TrimUpper.
        if (common::isFlagSet(cell(row, kColEnableKey), common::FlagRule::Upper)) {
            const std::string_view key = common::trimmed(cell(row, kColElectronicKey));
            if (key.empty())
                return fail(kColElectronicKey, texts::ScanListEletronicKeyMustContain82);
            const int r = CheckBytesElectronicKey(key);
            if (r == kByteListWrongByte)
                return fail(kColElectronicKey, texts::EletronicKeyOneOrMore);
            if (r == kByteListWrongCount)
                return fail(kColElectronicKey, texts::ScanListEletronicKeyMustContain8);
        }
        if (common::isFlagSet(cell(row, kColEnableDataSegment), common::FlagRule::Upper)) {
            const std::string_view seg = common::trimmed(cell(row, kColDataSegment));
            if (seg.empty())
                return fail(kColDataSegment, texts::DataSegmentMustContainAt);
            const int r = CheckBytesDataSegment(seg);
            if (r == kByteListWrongByte)
                return fail(kColDataSegment, texts::DataSegmentOneOrMore);
            if (r == kByteListWrongCount)
                return fail(kColDataSegment, texts::DataSegmentMustAtMax);
        }
    }
    // The totals are tested only after every visited row has passed, so a row error is reported
    // first. With at most 10 rows of 65535 bytes each, the 64-bit sums cannot overflow.
    if (totalIn > numByteIn)
        return common::Error{texts.get(texts::ErrorTotalNumberOfInput) + std::to_string(numByteIn)};
    if (totalOut > numByteOut)
        return common::Error{texts.get(texts::ErrorTotalNumberOfOutput) +
                             std::to_string(numByteOut)};
    return std::nullopt;
}

common::Status Controllo_dati(const common::RuleTable& table, const text::TextTable& texts,
                              int numByteIn, int numByteOut) {
    return Controllo_dati(
        [&](int row, int col) -> std::string_view { return table.cell(row, col); }, texts,
        numByteIn, numByteOut);
}

// Loads into a fresh list, where a missing file gives ten fresh rows. Row gaps are reported before
// the data checks, and the default 1438-byte areas are used.
common::Status checkScanListFile(const common::XmlFile& file, const text::TextTable& texts) {
    ScanList list;
    const auto load = loadScanList(file, list, texts);
    if (!load)
        return load.error();
    if (auto gap = common::checkRowGaps({&list}, texts))
        return common::Error{std::move(*gap)};
    return Controllo_dati(list, texts);
}

// Runs with the default area sizes.
common::Status scanListCheck(const common::RuleTable& table, const text::TextTable& texts) {
    return Controllo_dati(table, texts);
}

}  // namespace quillon::eip
