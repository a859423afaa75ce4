/*
 * Writes the job file that the external Ethernet updater reads, and checks the files such a job
 * needs. Each builder calls startJob for the fixed header, then appendOperation once per image,
 * and the mode tests writesFirmware and writesConfiguration decide which images go in.
 * jobInputFiles uses the same tests and paths, so the file checks name what the job file will
 * contain. serialArgumentText builds a serial updater's argument text from the same mode tests.
 */
#include "core/update/update_job.h"

#include "core/common/xml_file.h"
#include "core/project/step_files.h"

namespace quillon::update {

namespace {

// The values that differ between the operations of a job file.
struct Operation {
    // The builders fill this struct with positional brace lists, so the field order must match
    // them; moving a field silently shifts every value after it.
    std::string fileName;
    const char* startAddress;
    const char* bankType;
    const char* writeCss;
    const char* addressCss;
    const char* commandCss;
    bool internalData;  // the Ope_Write_Internal_Data group
    const char* widAddress;
    const char* widCommand;
    const char* goToAppAfter;
};

void text(pugi::xml_node parent, const char* name, const char* value) {
    parent.append_child(name).text().set(value);
}

// Children are appended in a fixed order, with the values shared by all operations written here as
// constants. Ope_Protection_Enabled and Ope_IP_Address are added as empty elements.
void appendOperation(pugi::xml_node operations, const Operation& op, bool readBack) {
    pugi::xml_node o = operations.append_child("Operation");
    o.append_child("Ope_Protection_Enabled");
    text(o, "Ope_GoToBoot_Before", "0");
    text(o, "Ope_GoToApp_Before", "0");
    o.append_child("Ope_IP_Address");
    text(o, "Ope_Port", "2008");
    text(o, "Ope_Port_Sec", "2007");
    text(o, "Ope_Erase_Memory", "0");
    text(o, "Ope_FileName", op.fileName.c_str());
    text(o, "Ope_Start_Address", op.startAddress);
    text(o, "Ope_Memory_Type", "0");
    text(o, "Ope_Bank_Type", op.bankType);
    text(o, "Ope_Read_Back", readBack ? "1" : "0");
    text(o, "Ope_Write_CSS", op.writeCss);
    text(o, "Ope_Address_CSS", op.addressCss);
    text(o, "Ope_Command_CSS", op.commandCss);
    // Without internalData the four elements of this group are absent from the Operation, not
    // written empty.
    if (op.internalData) {
        text(o, "Ope_Write_Internal_Data", "0");
        text(o, "Ope_WID_Address", op.widAddress);
        text(o, "Ope_WID_Command", op.widCommand);
        text(o, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    }
    text(o, "Ope_GoToApp_After", op.goToAppAfter);
}

struct Header {
    const char* title;
    const char* applicationPort;
    const char* addressProtection;
    const char* protection;
};

// Writes the header from the job's address and the layout's Header values, then returns the new
// Operations element that the callers append to.
pugi::xml_node startJob(const UpdateJob& job, const Header& h, pugi::xml_document& doc) {
    pugi::xml_node root = common::startProjectDocument(doc, "Ethernet_Update", "");
    text(root, "Version", "1000");
    text(root, "Title", h.title);
    text(root, "IP_Address_Dev", job.ipAddress.c_str());
    text(root, "Application_Port", h.applicationPort);
    text(root, "Boot_Port", "2008");
    text(root, "Boot_Port_Sec", "2007");
    text(root, "Address_Protection", h.addressProtection);
    text(root.append_child("Protections"), "Protection", h.protection);
    return root.append_child("Operations");
}

// Modes 0 and 1 write the firmware, and modes 0 and 2 the configuration. Any other mode writes
// neither, which leaves Operations empty and jobInputFiles empty.
bool writesFirmware(int mode) {
    return mode == kModeFirmwareAndConfiguration || mode == kModeFirmware;
}
bool writesConfiguration(int mode) {
    return mode == kModeFirmwareAndConfiguration || mode == kModeConfiguration;
}

constexpr const char* kFirmwareFileName = "Sim31413.sim";

// Separators become the platform's preferred one. On Windows, folder "C:/q" with "bin" and
// "bank1.bin" gives "C:\q\bin\bank1.bin".
std::string inFolder(const std::filesystem::path& folder, const char* a, const char* b = nullptr) {
    std::filesystem::path p = folder / a;
    if (b)
        p /= b;
    return p.make_preferred().string();
}

}  // namespace

void Compile_XML_Parameter(const UpdateJob& job, pugi::xml_document& doc) {
    pugi::xml_node ops =
        startJob(job, {"Korvane - SW31413 Ethernet Update", "5000", "0x78000", "0x1E4"}, doc);
    // The firmware gets go-to-application "1" only in firmware-only mode; in mode 0 the
    // configuration operation that follows carries the "1".
    if (writesFirmware(job.mode))
        appendOperation(ops,
                        {inFolder(job.Dir_Master, kFirmwareFileName), "0x8000", "1", "1", "0x78100",
                         "0x0B", false, "", "", job.mode == kModeFirmware ? "1" : "0"},
                        job.readBack);
    if (writesConfiguration(job.mode))
        appendOperation(ops,
                        {inFolder(job.Dir_Project, project::kBankFolder, project::kBankFileName),
                         "0x68000", "2", "0", "0x50100", "0x0B", true, "0x78200", "0x0B", "1"},
                        job.readBack);
}

// Paths are listed firmware first and built exactly as Compile_XML_Parameter builds them; the two
// must change together.
std::vector<std::filesystem::path> jobInputFiles(const UpdateJob& job) {
    std::vector<std::filesystem::path> files;
    if (writesFirmware(job.mode))
        files.emplace_back(inFolder(job.Dir_Master, kFirmwareFileName));
    if (writesConfiguration(job.mode))
        files.emplace_back(inFolder(job.Dir_Project, project::kBankFolder, project::kBankFileName));
    return files;
}

std::vector<std::filesystem::path> missingJobInputFiles(const UpdateJob& job) {
    std::vector<std::filesystem::path> missing;
    for (const std::filesystem::path& f : jobInputFiles(job)) {
        std::error_code ec;
        // The error_code overload returns false instead of throwing, so a path that cannot be
        // examined counts as missing, as does a folder of that name.
        if (!std::filesystem::is_regular_file(f, ec))
            missing.push_back(f);
    }
    return missing;
}

std::optional<std::string> missingUpdateFilesMessage(const UpdateJob& job,
                                                     const std::filesystem::path& updater,
                                                     const text::TextTable& texts) {
    std::vector<std::filesystem::path> missing;
    // Only the firmware is checked, through a firmware-only copy of the job with no project
    // folder; the configuration image is not looked at.
    if (writesFirmware(job.mode))
        missing = missingJobInputFiles({job.ipAddress, kModeFirmware, false, job.Dir_Master, {}});
    std::error_code ec;
    if (!std::filesystem::is_regular_file(updater, ec))
        missing.push_back(updater);
    if (missing.empty())
        return std::nullopt;
    std::string list;
    for (const std::filesystem::path& f : missing)
        list += "- " + text::fillTextArgs(texts.get(texts::DoesNotExist), {f.string()}) + "\n";
    // Drops the final line break; missing is non-empty here. Two missing files give "- <first>\n-
    // <second>".
    list.pop_back();
    return text::fillTextArgs(texts.get(texts::TheUpdateCannotStartMissing),
                              {list, job.Dir_Master.string(), updater.parent_path().string()});
}

// In this layout the configuration is written as two operations, bin/bank1.bin then bin/bank2.bin.
// As in Compile_XML_Parameter, for modes 0 to 2 the last operation written is the one with
// go-to-application "1".
void Compile_XML_Parameter_New_Boot(const UpdateJob& job, pugi::xml_document& doc) {
    pugi::xml_node ops =
        startJob(job, {"Korvane - Ethernet Update", "10000", "0x07800", "0x2BD"}, doc);
    if (writesFirmware(job.mode))
        appendOperation(ops,
                        {inFolder(job.Dir_Master, "Sim31423.sim"), "0x8000", "1", "1", "0x07A00",
                         "0x02", true, "0x07810", "0x02", job.mode == kModeFirmware ? "1" : "0"},
                        job.readBack);
    if (writesConfiguration(job.mode)) {
        appendOperation(ops,
                        {inFolder(job.Dir_Project, "bin", "bank1.bin"), "0x07000", "2", "0",
                         "0x07A00", "0x02", true, "0x07810", "0x02", "0"},
                        job.readBack);
        appendOperation(ops,
                        {inFolder(job.Dir_Project, "bin", "bank2.bin"), "0x80000", "2", "0",
                         "0x07A00", "0x02", true, "0x07810", "0x02", "1"},
                        job.readBack);
    }
}

std::filesystem::path jobFilePath(const std::filesystem::path& Dir_Exe) {
    return Dir_Exe / "Ethernet_Update.xml";
}

std::filesystem::path updaterProgramPath(const std::filesystem::path& Dir_Exe) {
#ifdef _WIN32
    return Dir_Exe / "Ethernet_Update.exe";
#else
    return Dir_Exe / "Ethernet_Update";
#endif
}

// Always writes the Compile_XML_Parameter layout. A save failure comes back as the Result's error,
// and the path is returned only after a successful save.
common::Result<std::filesystem::path> Save_Update_Job(const std::filesystem::path& Dir_Exe,
                                                      const UpdateJob& job,
                                                      const text::TextTable& texts) {
    pugi::xml_document doc;
    Compile_XML_Parameter(job, doc);
    const std::filesystem::path path = jobFilePath(Dir_Exe);
    if (auto e = common::saveXmlFile(doc, path, texts))
        return *e;
    return path;
}

// Each read-back token is written only when its part is written too. Port "COM3", mode 2, readBack
// false gives "\\.\COM3 NO NO PW NO ".
std::string serialArgumentText(std::string_view portItem, int mode, bool readBack) {
    const bool fw = writesFirmware(mode);
    const bool cfg = writesConfiguration(mode);
    std::string s = "\\\\.\\";
    s += portItem;
    s += ' ';
    s += fw ? "FW " : "NO ";
    s += fw && readBack ? "FR " : "NO ";
    s += cfg ? "PW " : "NO ";
    s += cfg && readBack ? "PR " : "NO ";
    return s;
}

}  // namespace quillon::update
