/*
 * Tests the EDS byte and line helpers. Bytes are decoded to UTF-8 by byte order mark, by a UTF-8
 * validity check, or as Windows-1252 otherwise, and the EDS reader's decoder must agree with the
 * general one. The other tests cover splitting text at any line break, cutting a line down to its
 * content before a "$" comment, and refusing a path that is missing or a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/eip/eds_file.h"
#include "core/text/text_encoding.h"

namespace quillon::eip {
namespace {

TEST(EdsFile, Encodings) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;  // UTF-8
    };
    // Bytes that are not valid UTF-8 are read as Windows-1252: 0xB0 becomes U+00B0 and 0x80
    // becomes U+20AC (E2 82 AC). Bytes that code page leaves unassigned, such as 0x81 and 0x9D,
    // map to the code point of the same number. Overlong C0 AF fails the UTF-8 check, so it
    // becomes À and ¯. A UTF-8 mark is dropped even when the bytes after it fall back to
    // Windows-1252. In UTF-16, D83D DE00 combine into U+1F600, while an unpaired surrogate or an
    // odd last byte each give U+FFFD.
    const std::vector<Case> cases = {
        {"plain ASCII", "Param1 = 0;", "Param1 = 0;"},
        {"valid UTF-8 without a mark",
         "Temp \xC2\xB0"
         "C",
         "Temp \xC2\xB0"
         "C"},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "A\xC3\xBC",
         "A\xC3\xBC"},
        {"Windows-1252 when not UTF-8",
         "\xB0"
         "C \xFC \x80",
         "\xC2\xB0"
         "C \xC3\xBC \xE2\x82\xAC"},
        {"unassigned Windows-1252 bytes", "\x81\x9D", "\xC2\x81\xC2\x9D"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"UTF-8 mark over invalid bytes", "\xEF\xBB\xBF\xFC", "\xC3\xBC"},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "A\0\xFC\0",
                     6),
         "A\xC3\xBC"},
        {"UTF-16 BE", std::string("\xFE\xFF\0A\0\xFC", 6), "A\xC3\xBC"},
        {"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"unpaired surrogate and odd byte",
         std::string("\xFF\xFE\x3D\xD8"
                     "A\0"
                     "B",
                     7),
         "\xEF\xBF\xBD"
         "A\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::decodeTextBytes(c.bytes), c.text) << c.what;
        // The reader's form, which reuses the buffer of text that is UTF-8 already.
        EXPECT_EQ(decodeEdsBytes(c.bytes), c.text) << c.what;
        // Twenty 'a' bytes in front move any mark away from the start of the input, and both
        // decoders must still agree.
        EXPECT_EQ(decodeEdsBytes(std::string(20, 'a') + c.bytes),
                  text::decodeTextBytes(std::string(20, 'a') + c.bytes))
            << c.what;
    }
}

TEST(EdsFile, LineBreaks) {
    using L = std::vector<std::string>;
    // CR LF, LF and CR each end a line.
    EXPECT_EQ(splitTextLines("a\r\nb\nc\rd"), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(splitTextLines("a\n\nb\n"), (L{"a", "", "b"}));
    // CR followed by CR LF is two breaks, so one empty line follows "a". A break at the very end
    // adds no line.
    EXPECT_EQ(splitTextLines("a\r\r\n"), (L{"a", ""}));
    EXPECT_EQ(splitTextLines(""), L{});
}

TEST(EdsFile, LineContent) {
    // Blanks and tabs are trimmed at both ends, and everything from the first "$" on is cut, so
    // the blank before it goes too.
    EXPECT_EQ(edsLineContent("   Param1 = 0, $ comment"), "Param1 = 0,");
    EXPECT_EQ(edsLineContent("\t\"Help $ text\",  "), "\"Help");  // "$" cuts inside quotes too
    EXPECT_EQ(edsLineContent("$ all comment"), "");
    EXPECT_EQ(edsLineContent(" \t "), "");
}

TEST(EdsFile, MissingFile) {
    // No lines are returned both for a missing path and for a path that names a folder.
    EXPECT_FALSE(readEdsLines("/nonexistent/folder/x.eds"));
    EXPECT_FALSE(readEdsLines(std::filesystem::temp_directory_path().string()));  // a folder
}

}  // namespace
}  // namespace quillon::eip
