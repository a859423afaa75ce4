#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/common/result.h"
#include "core/text/text_table.h"

namespace quillon::common {

// The file helpers' errors name the file after texts::CannotReadFile "Cannot read the file " or
// 2436 "Cannot write the file " of texts.

// Reads an XML file whole. A file that cannot be read or is not well-formed gives an Error
// naming the file, the line and the parser's message.
Result<pugi::xml_document*> loadXmlFile(const std::filesystem::path& path, pugi::xml_document& doc,
                                        const text::TextTable& texts = text::englishTexts());

// An XML file as one read found it: whether it exists, and its parsed document (as loadXmlFile
// parses it) or the error reading or parsing gave. Readers take the stored texts from the
// document, so whether an element was there stays visible. Copies share the document.
class XmlFile {
  public:
    XmlFile() = default;  // no file (an empty path)
    // The one read of the file: nothing more when it does not exist, else loadXmlFile.
    static XmlFile read(const std::filesystem::path& path,
                        const text::TextTable& texts = text::englishTexts());

    const std::filesystem::path& path() const { return m_path; }
    bool exists() const { return m_exists; }
    // A regular file (not a folder, a device...).
    bool isRegularFile() const { return m_regular; }
    // The document; null when the file does not exist; the error of a file that cannot be read
    // or is not well-formed (naming the file, the line and the parser's message).
    Result<const pugi::xml_document*> document() const;

  private:
    std::filesystem::path m_path;
    bool m_exists = false;
    bool m_regular = false;
    std::shared_ptr<const pugi::xml_document> m_doc;
    std::optional<Error> m_error;
};

// The first node of the document, taken as its root (project files have no declaration).
pugi::xml_node documentRoot(const pugi::xml_document& doc);

// Starts a project file: clears doc, adds the root element and, when versionComment is not
// empty, the comment after it (e.g. "SW_VERSION = 1.020"). Returns the root.
pugi::xml_node startProjectDocument(pugi::xml_document& doc, const char* rootName,
                                    std::string_view versionComment);

// Serialises doc as UTF-8 without declaration, indented with a tab, "\n" line ends.
std::string xmlToString(const pugi::xml_document& doc);

// Writes doc to path atomically (see writeFileAtomically).
Status saveXmlFile(const pugi::xml_document& doc, const std::filesystem::path& path,
                   const text::TextTable& texts = text::englishTexts());

// Writes bytes to "<path>.tmp" in the same folder, flushes it and renames it over path.
// On failure the old file is left as it was and the temporary file removed.
Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const text::TextTable& texts = text::englishTexts());

// Reads a whole file; an Error names the file when it cannot be read.
Result<std::string> readWholeFile(const std::filesystem::path& path,
                                  const text::TextTable& texts = text::englishTexts());

}  // namespace quillon::common
