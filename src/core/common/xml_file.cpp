/*
 * Reads, parses and writes the project's XML files with pugixml. readWholeFile pulls a file's
 * bytes. loadXmlFile parses them into the caller's document and turns a parse failure into a
 * message whose line is found by counting newlines up to the parser's byte offset. XmlFile::read
 * wraps that in a snapshot that records whether the file exists and holds either a shared document
 * or the error. On the write side, startProjectDocument and xmlToString build and serialise a
 * document, and saveXmlFile hands the text to writeFileAtomically, which writes a sibling
 * temporary file and renames it over the target.
 */
#include "core/common/xml_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quillon::common {

namespace {

// Line number (from 1) of a byte offset.
long lineOfOffset(std::string_view text, std::ptrdiff_t offset) {
    long line = 1;
    const auto end = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

}  // namespace

Result<std::string> readWholeFile(const std::filesystem::path& path, const text::TextTable& texts) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error{texts.get(texts::CannotReadFile) + path.string()};
    std::ostringstream ss;
    // Only the input stream's badbit is tested, so an empty file yields an empty string rather
    // than an error.
    ss << in.rdbuf();
    if (in.bad())
        return Error{texts.get(texts::CannotReadFile) + path.string()};
    return ss.str();
}

Result<pugi::xml_document*> loadXmlFile(const std::filesystem::path& path, pugi::xml_document& doc,
                                        const text::TextTable& texts) {
    // The document is cleared before reading, so after a read failure it is empty rather than
    // still holding an earlier file.
    doc.reset();
    auto bytes = readWholeFile(path, texts);
    if (!bytes)
        return bytes.error();
    const std::string& text = *bytes;
    // parse_comments keeps comments such as a version comment, parse_ws_pcdata_single keeps a
    // whitespace-only text that is an element's sole child, and encoding_auto detects the encoding
    // from the bytes.
    const pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(),
                        pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single,
                        pugi::encoding_auto);
    if (!r) {
        // A failed parse may leave partial nodes, so the document is reset and the caller never
        // sees them.
        doc.reset();
        return Error{path.string() + ", line " + std::to_string(lineOfOffset(text, r.offset)) +
                     ": " + r.description()};
    }
    return &doc;
}

XmlFile XmlFile::read(const std::filesystem::path& path, const text::TextTable& texts) {
    XmlFile file;
    file.m_path = path;
    std::error_code ec;
    // An empty path skips status() and gets a default file_status, which counts as not existing;
    // an error from status() goes into ec instead of throwing and also reads as not existing.
    const std::filesystem::file_status st =
        path.empty() ? std::filesystem::file_status() : std::filesystem::status(path, ec);
    file.m_exists = std::filesystem::exists(st);
    file.m_regular = std::filesystem::is_regular_file(st);
    if (!file.m_exists)
        return file;
    auto doc = std::make_shared<pugi::xml_document>();
    // On a read or parse failure the error is kept and m_doc stays null; the document is shared
    // only once it has loaded.
    if (auto loaded = loadXmlFile(path, *doc, texts); !loaded)
        file.m_error = loaded.error();
    else
        file.m_doc = std::move(doc);
    return file;
}

Result<const pugi::xml_document*> XmlFile::document() const {
    // A stored error comes first; otherwise the pointer is null for a missing file and points to
    // the shared document when the file loaded.
    if (m_error)
        return *m_error;
    return static_cast<const pugi::xml_document*>(m_doc.get());
}

pugi::xml_node documentRoot(const pugi::xml_document& doc) {
    // Leading non-element nodes such as a declaration or comments are skipped; the handle is empty
    // when the document has no element.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

pugi::xml_node startProjectDocument(pugi::xml_document& doc, const char* rootName,
                                    std::string_view versionComment) {
    doc.reset();
    // The root is appended first, so the version comment follows it as a sibling at document level
    // rather than inside it.
    pugi::xml_node root = doc.append_child(rootName);
    if (!versionComment.empty())
        doc.append_child(pugi::node_comment).set_value(std::string(versionComment).c_str());
    return root;
}

std::string xmlToString(const pugi::xml_document& doc) {
    std::ostringstream ss;
    // The output is UTF-8, indented with tabs and has no XML declaration line.
    doc.save(ss, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return ss.str();
}

Status saveXmlFile(const pugi::xml_document& doc, const std::filesystem::path& path,
                   const text::TextTable& texts) {
    return writeFileAtomically(path, xmlToString(doc), texts);
}

Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const text::TextTable& texts) {
    std::filesystem::path tmp = path;
    // The temporary file sits next to the target, so "a.xml" is written as "a.xml.tmp" and the
    // rename stays within one folder.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return Error{texts.get(texts::CannotWriteFile) + path.string()};
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The flush comes before the state check, so a failure while writing buffered data is
        // caught here and not lost at close.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return Error{texts.get(texts::CannotWriteFile) + path.string()};
        }
    }
    std::error_code ec;
    // The target is replaced only after the whole content has been written and flushed; if the
    // rename fails, the temporary file is removed and the target is left as it was.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return Error{texts.get(texts::CannotWriteFile) + path.string() + ": " + ec.message()};
    }
    return std::nullopt;
}

}  // namespace quillon::common
