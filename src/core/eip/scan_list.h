#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/eip/target_config.h"
#include "core/project/step_files.h"

namespace quillon::eip {

// Grid columns of the scan list (column 0 is the row number).
enum ScanListColumn : int {
    kColEnable = 1,
    kColIpAddress = 2,
    kColStartInput = 3,
    kColNumInput = 4,
    kColStartOutput = 5,
    kColNumOutput = 6,
    kColTimePoll = 7,
    kColInstanceTO = 8,
    kColConnPointTO = 9,
    kColInstanceOT = 10,
    kColConnPointOT = 11,
    kColDimHeaderTO = 12,
    kColDimHeaderOT = 13,
    kColEnableKey = 14,
    kColElectronicKey = 15,
    kColEnableDataSegment = 16,
    kColDataSegment = 17,
    kColResetData = 18,
    kColMnemonic = 19,
};

inline constexpr int kScanListRows = 10;
inline constexpr int kScanListColumns = 20;  // with column 0

inline constexpr const char* kScanListFileName =
    project::stepFileName(project::StepFile::EtherNetIP_Master_Rules);

// The scan-list table (19 data columns, 10 rows, key IP Address, enable column 1) and its file
// ("EtherNetIP_Master_Access", "SW_VERSION = 1.020").
const common::TableSchema& scanListSchema();
const common::FileSchema& scanListFileSchema();

// The scan list: the cells of the ten connections and, per row, the target configuration taken
// from an EDS file (ArrTargetConf slot k belongs to row k+1). The slots move with Insert and
// Delete Row; Paste Row copies cells only, so a pasted row keeps its own slot.
class ScanList final : public common::RuleTable {
  public:
    ScanList();

    std::optional<TTargetConfig>& targetConf(int row);
    const std::optional<TTargetConfig>& targetConf(int row) const;
    void clearTargetConfs();

    std::array<std::optional<TTargetConfig>, kScanListRows> ArrTargetConf;

  protected:
    void rowLoaded(int row, const pugi::xml_node& element) override;
    void rowSaved(int row, pugi::xml_node& element) const override;
    void rowsReset() override;
    void rowInserted(int row) override;
    void rowDeleted(int row) override;
};

// What a load of the scan-list file found.
struct ScanListLoad {
    bool fileFound = false;
    int surplusRows = 0;  // row elements beyond row 10, not loaded
    // The notice to show once when surplusRows > 0 (empty otherwise).
    std::string notice;
};

// Resets `list` and loads the file (missing: ten fresh rows). A file that is not well-formed
// gives its Error naming the file, the line and the parser's message; the list stays reset.
common::Result<ScanListLoad> loadScanList(const common::XmlFile& file, ScanList& list,
                                          const text::TextTable& texts = text::englishTexts());
// The same, read from `path` (the window and the EDS import, which edit the file).
common::Result<ScanListLoad> loadScanList(const std::filesystem::path& path, ScanList& list,
                                          const text::TextTable& texts = text::englishTexts());
// Writes the file: rows up to the first one without an IP Address, each with its target
// configuration. Atomic; the old file stays when writing fails.
common::Status saveScanList(const std::filesystem::path& path, const ScanList& list,
                            const text::TextTable& texts = text::englishTexts());
// Every row of the file as stored (however many), for the image compiler and the generators;
// nothing when the file does not exist.
common::Result<std::optional<std::vector<common::StoredRow>>> storedScanList(
    const common::XmlFile& file);

// The file's text, as saveScanList writes it.
std::string scanListToString(const ScanList& list);
// The rows as saveScanList would store them, read back as storedScanList reads them: what
// the image compiler would see of the list as it is now.
std::vector<common::StoredRow> storedScanListRows(const ScanList& list);

// The "TargetCong" subtree of a row element.
void writeTargetConfig(pugi::xml_node rowElement, const TTargetConfig& config);
TTargetConfig readTargetConfig(const pugi::xml_node& targetCong);

// Real values in the file: the shortest text that reads back to the same double, with "." as
// the decimal separator whatever the user's settings.
std::string formatRealText(double value);
// Reads a real written with "." or "," as the decimal separator, blanks around it ignored.
std::optional<double> parseRealText(std::string_view text);

}  // namespace quillon::eip
