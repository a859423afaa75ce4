/*
 * Tests reading and writing the settings file with readSettings and Save_Setting on an AppState.
 * Under Conf_Settings the values sit in the groups lastproj, lastipadd, lastlang, lastinternet and
 * lasteds. Each group is read on its own, so a missing group or child costs only that group's
 * defaults, while a missing or malformed file gives all of them. Save_Setting writes a fixed
 * tab-indented layout that readSettings reads back.
 */
#include "core/project/settings.h"

#include <gtest/gtest.h>

#include "core/project/app_state.h"
#include "temp_folder.h"

namespace quillon::project {
namespace {

using Settings = testing::TempFolder;

// Every group present and all four flags set, so each value can be seen to be picked up.
constexpr const char* kFull =
    "<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj>"
    "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
    "<lastlang><language>Deutsch</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables>"
    "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

// The AppState fields the tests compare, copied out after a read.
struct Read {
    std::string name, ip, language;
    bool internet, update, jump, autoSize;
};

// Seeds Name_Project and Enable_Internet with non-default values, so the tests show that
// readSettings resets them when the file lacks them instead of keeping them.
Read readFrom(const std::filesystem::path& file) {
    AppState s;
    s.Name_Project = "left over";
    s.Enable_Internet = true;
    readSettings(s, file);
    return {s.Name_Project,          s.IP_Device,     s.Language,
            s.Enable_Internet,       s.Enable_Update, s.Enable_Jump_Field,
            s.Double_Click_Auto_Size};
}

void expectDefaults(const Read& r, const char* what) {
    // The defaults are an empty name, this address, English and every flag off.
    EXPECT_EQ(r.name, "") << what;
    EXPECT_EQ(r.ip, "192.168.2.205") << what;
    EXPECT_EQ(r.language, "English") << what;
    EXPECT_FALSE(r.internet || r.update || r.jump || r.autoSize) << what;
}

TEST_F(Settings, GroupsAreReadOnTheirOwn) {
    write("full.xml", kFull);
    const Read full = readFrom(dir / "full.xml");
    EXPECT_EQ(full.name, "Plant1");
    EXPECT_EQ(full.ip, "10.0.0.7");
    EXPECT_EQ(full.language, "Deutsch");
    EXPECT_TRUE(full.internet && full.update && full.jump && full.autoSize);

    // Without lastinternet: four flags off, the other groups still read.
    write("no_internet.xml",
          "<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
          "<lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd>"
          "<lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    const Read r = readFrom(dir / "no_internet.xml");
    EXPECT_EQ(r.name, "P");
    EXPECT_EQ(r.ip, "1.2.3.4");
    EXPECT_EQ(r.language, "Italiano");
    EXPECT_FALSE(r.internet || r.update || r.jump || r.autoSize);

    // A missing group (or its child) gives that group's default only.
    write("no_ip.xml",
          "<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
          "<lastipadd><other>1.2.3.4</other></lastipadd>"
          "<lastinternet><enable_update>1</enable_update></lastinternet></Conf_Settings>");
    const Read n = readFrom(dir / "no_ip.xml");
    EXPECT_EQ(n.name, "P");
    EXPECT_EQ(n.ip, "192.168.2.205");
    EXPECT_EQ(n.language, "English");
    EXPECT_FALSE(n.internet);
    EXPECT_TRUE(n.update);
}

TEST_F(Settings, FlagIsOnOnlyForExactlyOne) {
    // Only the exact text 1 turns a flag on; blanks, a leading zero, words and empty text all
    // leave it off.
    for (const char* text : {"true", "yes", " 1", "1 ", "01", "", "0"}) {
        write("f.xml", std::string("<Conf_Settings><lastinternet><enable_internet>") + text +
                           "</enable_internet></lastinternet></Conf_Settings>");
        EXPECT_FALSE(readFrom(dir / "f.xml").internet) << '"' << text << '"';
    }
}

TEST_F(Settings, MissingOrMalformedFileGivesEveryDefault) {
    expectDefaults(readFrom(dir / "absent.xml"), "missing file");
    // An unclosed element makes the file not well-formed.
    write("bad.xml", "<Conf_Settings><lastproj><projectname>P</lastproj>");
    expectDefaults(readFrom(dir / "bad.xml"), "not well-formed");
    write("empty.xml", "");
    expectDefaults(readFrom(dir / "empty.xml"), "empty file");
}

TEST_F(Settings, SaveWritesTheFixedLayoutAndReadsBack) {
    AppState s;
    // Holds markup characters: < > & are written escaped, while the quotes are left as they are in
    // element text.
    s.Name_Project = "Plant <1> & \"x\"";
    s.Enable_Update = true;
    s.Double_Click_Auto_Size = true;
    s.EDS_Folder = "/data/eds";
    s.EDS_Fill_Cells = true;
    s.Variant_Choice = 31423;
    // Save_Setting returns an empty Status on success.
    ASSERT_FALSE(Save_Setting(s, dir / "Quillon.xml"));
    EXPECT_EQ(
        read("Quillon.xml"),
        "<Conf_Settings>\n"
        "\t<lastproj>\n\t\t<projectname>Plant &lt;1&gt; &amp; \"x\"</projectname>\n\t</lastproj>\n"
        "\t<lastipadd>\n\t\t<ipaddress>192.168.2.205</ipaddress>\n\t</lastipadd>\n"
        "\t<lastlang>\n\t\t<language>English</language>\n\t</lastlang>\n"
        "\t<lastinternet>\n"
        "\t\t<enable_internet>0</enable_internet>\n"
        "\t\t<enable_update>1</enable_update>\n"
        "\t\t<enable_jump_field_tables>0</enable_jump_field_tables>\n"
        "\t\t<Double_Click_Auto_Size>1</Double_Click_Auto_Size>\n"
        "\t\t<variant>31423</variant>\n"
        "\t</lastinternet>\n"
        "\t<lasteds>\n"
        "\t\t<edsfolder>/data/eds</edsfolder>\n"
        "\t\t<import_fills_cells>1</import_fills_cells>\n"
        "\t</lasteds>\n"
        "</Conf_Settings>\n");
    // r is read now, before Variant_Choice changes below, and is compared at the end.
    const Read r = readFrom(dir / "Quillon.xml");
    AppState back;
    readSettings(back, dir / "Quillon.xml");
    EXPECT_EQ(back.EDS_Folder, "/data/eds");
    EXPECT_TRUE(back.EDS_Fill_Cells);
    EXPECT_EQ(back.Variant_Choice, 31423);
    // No choice is written empty; a text that is not a code is no choice.
    s.Variant_Choice = 0;
    ASSERT_FALSE(Save_Setting(s, dir / "Quillon.xml"));
    readSettings(back, dir / "Quillon.xml");
    EXPECT_EQ(back.Variant_Choice, 0);
    // Empty text, trailing letters, a negative value and an oversized number all read as 0; back
    // is set to 5 first so a leftover value would show.
    for (const char* text : {"", "31413x", "-1", "99999999999"}) {
        write("Quillon.xml", std::string("<Conf_Settings><lastinternet><variant>") + text +
                                 "</variant></lastinternet></Conf_Settings>");
        back.Variant_Choice = 5;
        readSettings(back, dir / "Quillon.xml");
        EXPECT_EQ(back.Variant_Choice, 0) << text;
    }
    EXPECT_EQ(r.name, s.Name_Project);
    EXPECT_TRUE(r.update && r.autoSize && !r.internet && !r.jump);

    // A malformed file is replaced on the next save.
    write("Quillon.xml", "garbage <<");
    ASSERT_FALSE(Save_Setting(s, dir / "Quillon.xml"));
    EXPECT_EQ(readFrom(dir / "Quillon.xml").name, s.Name_Project);
}

}  // namespace
}  // namespace quillon::project
