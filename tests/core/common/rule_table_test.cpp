/*
 * Tests RuleTable, a grid of string cells shaped by a TableSchema with 1-based rows and columns,
 * and the helpers around it: insert, delete, copy and paste of rows, the Enter-key jump, row-gap
 * detection and its messages, and saving and loading rule files as XML. smallSchema builds the
 * three-row, five-column table used throughout. TrackedTable overrides the hooks RuleTable calls
 * when rows are reset, moved, loaded or saved, keeping one side string per row. TempDir gives each
 * test its own folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/common/rule_table.h"
#include "core/common/xml_file.h"
#include "core/text/text_table.h"

namespace quillon::common {
namespace {

namespace fs = std::filesystem;

// Enable, Key, Kind (drop-down), Flag (hidden check box), Note; three rows.
TableSchema smallSchema(std::string section = {}) {
    // Column 2 (Key) decides whether a row is in use, and column 1 (Enable) is the column reset
    // fills. An empty section name puts rows straight under the root; a non-empty one nests them
    // in an element of that name.
    TableSchema s;
    s.gridName = "ACG_Test";
    s.rowCount = 3;
    s.keyColumn = 2;
    s.enableColumn = 1;
    s.sectionName = std::move(section);
    // The last argument is the value a load gives when the attribute is missing: Flag reads "N",
    // Note reads "none" and Kind reads "A".
    ColumnSpec flag = checkColumn("Flag", -1, -1, 40, "N");
    // A hidden column is still copied and loaded like any other, and with no other markings in
    // this schema it is saved too.
    flag.hidden = true;
    s.columns = {checkColumn("Enable", -1, -1, 40, "Y"), textColumn("Key", -1, -1, 60),
                 listColumn(EditorKind::DropDown, "Kind", -1, -1, 60, {"A", "B"}, "A"), flag,
                 textColumn("Note", -1, -1, 60, "none")};
    return s;
}

// Cells are given in column order starting at column 1, and each one is written with setCell.
void fill(RuleTable& t, int row, std::vector<std::string> cells) {
    for (int c = 1; c <= static_cast<int>(cells.size()); ++c)
        t.setCell(row, c, cells[static_cast<std::size_t>(c - 1)]);
}

struct TempDir {
    fs::path path;
    // The folder name joins the random seed and the test name. Any folder left over from an
    // earlier run is removed first, and the destructor removes it again.
    TempDir() {
        path = fs::temp_directory_path() /
               ("quillon_rule_table_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

void writeText(const fs::path& p, const std::string& text) {
    // Binary mode writes the text's newlines exactly as given.
    std::ofstream(p, std::ios::binary) << text;
}

// Records the row moves a subclass sees, as side data kept per row.
class TrackedTable : public RuleTable {
  public:
    // side starts with three empty strings, one per row, matching rowCount 3.
    explicit TrackedTable(const TableSchema& s) : RuleTable(s), side(3) {}
    std::vector<std::string> side;  // index row-1

  protected:
    void rowsReset() override { side.assign(3, ""); }
    // The hook mirrors the grid: an empty entry goes in at the row and the last entry is dropped,
    // so side keeps three entries.
    void rowInserted(int row) override {
        side.insert(side.begin() + row - 1, "");
        side.pop_back();
    }
    // The deleted entry is erased and an empty one is appended at the end.
    void rowDeleted(int row) override {
        side.erase(side.begin() + row - 1);
        side.push_back("");
    }
    // rowLoaded reads the v attribute of the row element's Side child. rowSaved writes that child
    // only when the entry is non-empty.
    void rowLoaded(int row, const pugi::xml_node& e) override {
        side[static_cast<std::size_t>(row - 1)] = e.child("Side").attribute("v").value();
    }
    void rowSaved(int row, pugi::xml_node& e) const override {
        if (!side[static_cast<std::size_t>(row - 1)].empty())
            e.append_child("Side").append_attribute("v").set_value(
                side[static_cast<std::size_t>(row - 1)].c_str());
    }
};

TEST(RuleTable, ResetFillsEnableAndNothingElse) {
    const TableSchema s = smallSchema();
    RuleTable t(s);
    fill(t, 2, {"N", "k", "B", "Y", "x"});
    // Reset sets Enable to "Y" and empties every other column, ignoring the load defaults. Cells
    // outside rows 1..3 or columns 1..5 read as "".
    t.reset();
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.cell(r, 1), "Y");
        for (int c = 2; c <= 5; ++c)
            EXPECT_EQ(t.cell(r, c), "");
    }
    EXPECT_EQ(t.cell(0, 1), "");
    EXPECT_EQ(t.cell(4, 1), "");
    EXPECT_EQ(t.cell(1, 6), "");
}

TEST(RuleTable, InsertAndDeleteMoveRowsAndSideData) {
    const TableSchema s = smallSchema();
    TrackedTable t(s);
    fill(t, 1, {"Y", "1", "A", "N", "one"});
    fill(t, 2, {"N", "2", "B", "Y", "two"});
    t.side = {"s1", "s2", "s3"};

    // With true, the new row 2 gets Enable "Y" and empty cells. The old row 2 moves to row 3, and
    // the empty old row 3 drops off the end; side becomes {"s1", "", "s2"}.
    ASSERT_TRUE(Grid_Insert_Row(t, 2, true));
    EXPECT_EQ(t.rowCells(2), (std::vector<std::string>{"Y", "", "", "", ""}));
    EXPECT_EQ(t.rowCells(3), (std::vector<std::string>{"N", "2", "B", "Y", "two"}));
    EXPECT_EQ(t.side, (std::vector<std::string>{"s1", "", "s2"}));

    // Rows move up, and the new last row is left entirely empty, with no "Y". Side data moves the
    // same way: {"s1", "", "s2"} becomes {"", "s2", ""}.
    Grid_Delete_Row(t, 1);
    EXPECT_EQ(t.cell(1, 2), "");
    EXPECT_EQ(t.cell(2, 5), "two");
    EXPECT_EQ(t.rowCells(3), (std::vector<std::string>(5, "")));
    EXPECT_EQ(t.side, (std::vector<std::string>{"", "s2", ""}));

    // At the last row: delete only clears it; insert clears it and writes "Y" only when asked.
    fill(t, 3, {"N", "3", "A", "Y", "x"});
    Grid_Delete_Row(t, 3);
    EXPECT_EQ(t.rowCells(3), (std::vector<std::string>(5, "")));
    // A row holding only check-box values counts as unused, so inserting at row 3 may overwrite
    // it.
    fill(t, 3, {"N", "", "", "Y", ""});  // check boxes only: nothing is lost
    ASSERT_TRUE(Grid_Insert_Row(t, 3, false));
    EXPECT_EQ(t.rowCells(3), (std::vector<std::string>(5, "")));
    ASSERT_TRUE(Grid_Insert_Row(t, 3, true));
    EXPECT_EQ(t.rowCells(3), (std::vector<std::string>{"Y", "", "", "", ""}));
}

TEST(RuleTable, InsertRowNeverPushesDataOut) {
    const TableSchema s = smallSchema();
    // The last row with a key, or without a key but holding data (blanks do not count).
    for (const std::vector<std::string>& last : {std::vector<std::string>{"Y", "3", "", "N", ""},
                                                 {"Y", " ", "", "N", "note"},
                                                 {"N", "", "B", "N", ""}}) {
        TrackedTable t(s);
        fill(t, 1, {"Y", "1", "A", "N", "one"});
        fill(t, 3, last);
        t.side = {"s1", "s2", "s3"};
        EXPECT_FALSE(t.canInsertRow());
        EXPECT_FALSE(Grid_Insert_Row(t, 1, true));
        EXPECT_EQ(t.rowCells(1), (std::vector<std::string>{"Y", "1", "A", "N", "one"}));
        EXPECT_EQ(t.rowCells(3), last);
        EXPECT_EQ(t.side, (std::vector<std::string>{"s1", "s2", "s3"}));
    }
    RuleTable t(s);
    // The message names the last row, 3, from rowCount.
    EXPECT_EQ(insertRefusedMessage(t, text::englishTexts()),
              "Insert Row would push row 3, the last row, out of the table and lose it: delete "
              "or clear a row first.");
}

TEST(RuleTable, RowGapsNameTheEmptyKeyRowAndTheRowBelow) {
    const TableSchema s = smallSchema();
    const TableSchema sec = smallSchema("Sec_A");
    struct Case {
        std::vector<std::vector<std::string>> rows;  // rows 1..3
        std::optional<RowGap> gap;
    };
    // RowGap{a, b} names the first row without a key (a) and the first row at or below it that
    // holds data (b). In {1, 3}, rows 1 and 2 lack keys and row 2 holds only check boxes. In {2,
    // 2}, the keyless row itself holds a note.
    const std::vector<Case> cases = {
        {{{"Y", "1", "", "N", ""}, {"Y", "2", "", "N", ""}, {"Y", "", "", "N", ""}}, {}},
        // Check boxes alone hold no data; neither does a row of blanks.
        {{{"Y", "1", "", "N", ""}, {"N", "", "", "Y", ""}, {"Y", " ", " ", "N", "\t"}}, {}},
        {{{"Y", "", "", "N", ""}, {"Y", "", "", "N", ""}, {"Y", "3", "", "N", ""}}, RowGap{1, 3}},
        {{{"Y", "1", "", "N", ""}, {"Y", "  ", "", "N", ""}, {"Y", "", "B", "N", ""}},
         RowGap{2, 3}},
        {{{"Y", "1", "", "N", ""}, {"Y", "", "", "N", "lost"}, {"Y", "", "", "N", ""}},
         RowGap{2, 2}},
    };
    for (const Case& c : cases) {
        RuleTable t(s);
        for (int r = 1; r <= 3; ++r)
            fill(t, r, c.rows[static_cast<std::size_t>(r - 1)]);
        EXPECT_EQ(t.findRowGap(), c.gap);
    }
    RuleTable plain(s);
    fill(plain, 3, {"Y", "3", "", "N", ""});
    RuleTable sectioned(sec);
    fill(sectioned, 2, {"Y", "", "", "N", "x"});
    // A table with a section name prefixes the message with the section in brackets. When the
    // keyless row is the row holding data, the message uses a different wording.
    EXPECT_EQ(checkRowGaps({&plain}, text::englishTexts()),
              "Row 1 has no Key while row 3 below it holds data: the rows below a row without Key "
              "are not saved. Fill in row 1 or delete it.");
    EXPECT_EQ(checkRowGaps({&sectioned}, text::englishTexts()),
              "[Sec_A] Row 1 has no Key while row 2 below it holds data: the rows below a row "
              "without Key are not saved. Fill in row 1 or delete it.");
    RuleTable lone(sec);
    fill(lone, 1, {"Y", "", "", "N", "x"});
    EXPECT_EQ(checkRowGaps({&lone}, text::englishTexts()),
              "[Sec_A] Row 1 holds data but has no Key: a row without Key is not saved. Fill in "
              "its Key or clear the row.");
}

TEST(RuleTable, CopyAndPaste) {
    const TableSchema s = smallSchema();
    RuleTable a(s), b(s);
    std::vector<std::string> clip;
    fill(a, 1, {"N", "7", "B", "Y", "note"});
    // The copy takes every column, the hidden Flag included.
    Grid_Copy_Row(a, 1, clip);
    EXPECT_EQ(clip, (std::vector<std::string>{"N", "7", "B", "Y", "note"}));  // hidden included

    // asked counts how many times the confirmation callback is called.
    int asked = 0;
    auto no = [&] {
        ++asked;
        return false;
    };
    auto yes = [&] {
        ++asked;
        return true;
    };
    // With the third argument false, the paste returns NotCopied without asking, and
    // pasteErrorText maps that outcome to text number 1102.
    EXPECT_EQ(Grid_Paste_Row(b, 2, false, clip, yes), PasteOutcome::NotCopied);
    EXPECT_EQ(pasteErrorText(PasteOutcome::NotCopied), 1102);

    // Only check-box cells filled: no question.
    b.setCell(2, 4, "Y");
    EXPECT_EQ(Grid_Paste_Row(b, 2, true, clip, no), PasteOutcome::Pasted);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(b.rowCells(2), clip);

    // A row in use asks; No keeps it, Yes overwrites.
    fill(b, 3, {"Y", "9", "", "", ""});
    // Row 3 has a key, so the paste asks first. "No" returns Declined and keeps the row; "Yes"
    // overwrites it.
    EXPECT_EQ(Grid_Paste_Row(b, 3, true, clip, no), PasteOutcome::Declined);
    EXPECT_EQ(b.cell(3, 2), "9");
    EXPECT_EQ(Grid_Paste_Row(b, 3, true, clip, yes), PasteOutcome::Pasted);
    EXPECT_EQ(b.cell(3, 2), "7");
    EXPECT_EQ(asked, 2);

    // A clipboard from a table of another shape does not fit.
    TableSchema other = smallSchema();
    // The other schema has four columns, so the copy fills a four-cell clipboard. Pasting it into
    // a five-column table returns WrongSize (text 1101) and writes nothing.
    other.columns.pop_back();
    RuleTable c(other);
    Grid_Copy_Row(c, 1, clip);
    EXPECT_EQ(Grid_Paste_Row(b, 1, true, clip, yes), PasteOutcome::WrongSize);
    EXPECT_EQ(pasteErrorText(PasteOutcome::WrongSize), 1101);
    EXPECT_EQ(b.cell(1, 2), "");
}

TEST(RuleTable, EnterJump) {
    struct Case {
        GridCell from, to;
    };
    // 3 rows, grid columns 0..5.
    const Case cases[] = {
        {{1, 1}, {1, 2}}, {{1, 5}, {2, 1}}, {{3, 5}, {1, 1}}, {{0, 2}, {0, 2}}, {{2, 0}, {2, 0}},
    };
    for (const auto& c : cases) {
        const GridCell got = Grid_Enter_Jump(c.from, 3, 6);
        EXPECT_EQ(got, c.to) << c.from.row << "," << c.from.column;
    }
}

TEST(RuleTable, RowErrorMessage) {
    text::TextTable texts;
    texts.set(1444, "Error row ");
    // The text, the row number and the detail are joined with nothing in between.
    EXPECT_EQ(rowErrorMessage(texts, 1444, 3, "!! bad"), "Error row 3!! bad");
}

TEST(RuleFile, SaveWritesFramingAndRefusesToLoseRows) {
    TempDir dir;
    const TableSchema s = smallSchema();
    // The FileSchema holds the root element name, the text written as a comment after the root,
    // and the tables in file order.
    const FileSchema file{"Root_Test", "SW_VERSION = 1.000", {&s}};
    RuleTable t(s);
    // Row 2's key is only blanks, so it counts as having no key, while row 3 below it holds data:
    // the save must be refused.
    fill(t, 1, {"Y", " 1 ", "A", "N", " spaced "});
    fill(t, 2, {"N", "  ", "B", "Y", "hidden by the gap"});
    fill(t, 3, {"Y", "3", "A", "N", "after the gap"});
    const fs::path path = dir.path / "t.xml";
    writeText(path, "<Root_Test/>\n");
    // A table with a gap is refused and the file stays as it was.
    const Status refused = saveRuleFile(path, file, {&t});
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->message.find("Row 2 has no Key while row 3"), std::string::npos)
        << refused->message;
    EXPECT_EQ(*readWholeFile(path), "<Root_Test/>\n");
    EXPECT_FALSE(checkRuleFile(XmlFile::read(path), file, {}, text::englishTexts()));

    t.clearRow(2);
    t.clearRow(3);
    // With rows 2 and 3 cleared, only row 1 is written. Its blanks are kept, attributes appear in
    // column order, rows are indented with a tab, the version comment follows the root, and no
    // .tmp file is left behind.
    ASSERT_FALSE(saveRuleFile(path, file, {&t}));
    auto text = readWholeFile(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(
        *text,
        "<Root_Test>\n\t<row Enable=\"Y\" Key=\" 1 \" Kind=\"A\" Flag=\"N\" Note=\" spaced \" "
        "/>\n</Root_Test>\n<!--SW_VERSION = 1.000-->\n");
    EXPECT_FALSE(fs::exists(dir.path / "t.xml.tmp"));

    // A hand-edited file with an empty key row above a used row fails its check.
    writeText(path,
              "<Root_Test><row Key=\"1\"/><row Key=\"\" Kind=\"\" Note=\"\"/><row Key=\"3\"/>"
              "</Root_Test>");
    const Status checked = checkRuleFile(XmlFile::read(path), file, {}, text::englishTexts());
    ASSERT_TRUE(checked);
    EXPECT_NE(checked->message.find("Row 2 has no Key while row 3"), std::string::npos)
        << checked->message;
}

TEST(RuleFile, LoadReadsEachAttributeOnItsOwn) {
    TempDir dir;
    const TableSchema s = smallSchema();
    const FileSchema file{"Root_Test", "", {&s}};
    const fs::path path = dir.path / "t.xml";
    // Any element name counts as a row; a missing attribute gives the read default.
    writeText(path,
              "<Whatever><row Key=\"1\" Kind=\"B\"/><other Enable=\"N\" Key=\"2\" Note=\"\"/>"
              "<!-- c --></Whatever>");
    RuleTable t(s);
    fill(t, 3, {"N", "stale", "B", "Y", "x"});
    auto r = loadRuleFile(path, file, {&t});
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_TRUE(r->fileFound);
    EXPECT_EQ(r->totalSurplus(), 0);
    EXPECT_EQ(t.rowCells(1), (std::vector<std::string>{"Y", "1", "B", "N", "none"}));
    EXPECT_EQ(t.rowCells(2), (std::vector<std::string>{"N", "2", "A", "N", ""}));
    EXPECT_EQ(t.rowCells(3), (std::vector<std::string>{"Y", "", "", "", ""}));  // reset
}

TEST(RuleFile, SurplusRowsAreCountedNotLoaded) {
    TempDir dir;
    const TableSchema s = smallSchema();
    const FileSchema file{"R", "", {&s}};
    const fs::path path = dir.path / "t.xml";
    // Five rows go into a three-row table. Rows 4 and 5 are not loaded, and surplusRows holds one
    // count per table, giving {2}.
    writeText(
        path,
        "<R><row Key=\"1\"/><row Key=\"2\"/><row Key=\"3\"/><row Key=\"4\"/><row Key=\"5\"/></R>");
    RuleTable t(s);
    auto r = loadRuleFile(path, file, {&t});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->surplusRows, std::vector<int>{2});
    EXPECT_EQ(t.cell(3, 2), "3");
    text::TextTable texts;
    // An empty TextTable falls back to the English texts, which switch between "row ... it" and
    // "rows ... them". A text 2426 with %1 (file name) and %2 (count) may put them in any order.
    EXPECT_EQ(surplusRowsMessage(path, 1, texts),
              "t.xml: 1 row beyond the last row of the table could not be loaded. Saving will "
              "drop it.");
    EXPECT_EQ(surplusRowsMessage(path, 2, texts),
              "t.xml: 2 rows beyond the last row of the table could not be loaded. Saving will "
              "drop them.");
    texts.set(2426, "%2 Zeilen zu viel in %1");  // a language file may reorder the parts
    EXPECT_EQ(surplusRowsMessage(path, 2, texts), "2 Zeilen zu viel in t.xml");
}

// The file helpers' errors begin with texts 2435 and 2436, so a language file reaches them.
TEST(RuleFile, FileErrorsUseTheTextTable) {
    // Texts 2435 and 2436 are the read and write prefixes, followed by the path. Calls without a
    // text table use the built-in English wording.
    TempDir dir;
    text::TextTable texts;
    texts.set(2435, "Lesefehler: ");
    texts.set(2436, "Schreibfehler: ");
    const fs::path missing = dir.path / "none" / "t.xml";
    EXPECT_EQ(readWholeFile(missing).error().message, "Cannot read the file " + missing.string());
    EXPECT_EQ(readWholeFile(missing, texts).error().message, "Lesefehler: " + missing.string());
    pugi::xml_document doc;
    EXPECT_EQ(loadXmlFile(missing, doc, texts).error().message, "Lesefehler: " + missing.string());
    EXPECT_EQ(writeFileAtomically(missing, "x")->message,
              "Cannot write the file " + missing.string());
    EXPECT_EQ(saveXmlFile(doc, missing, texts)->message, "Schreibfehler: " + missing.string());
}

TEST(RuleFile, MalformedAndMissingFiles) {
    TempDir dir;
    const TableSchema s = smallSchema();
    const FileSchema file{"R", "", {&s}};
    RuleTable t(s);
    fill(t, 1, {"N", "k", "B", "Y", "x"});
    // A missing file is not an error: fileFound is false, and the table is reset, so row 1's key
    // is gone.
    auto missing = loadRuleFile(dir.path / "none.xml", file, {&t});
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->fileFound);
    EXPECT_EQ(t.cell(1, 2), "");

    const fs::path path = dir.path / "bad.xml";
    // The error for malformed XML names the file and the line of the fault.
    writeText(path, "<R>\n<row Key=\"1\">\n</R>");
    auto bad = loadRuleFile(path, file, {&t});
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().message.find("bad.xml"), std::string::npos);
    EXPECT_NE(bad.error().message.find("line 3"), std::string::npos);
    EXPECT_EQ(t.cell(1, 1), "Y");

    auto check = checkRuleFile(XmlFile::read(path), file, {}, text::TextTable{});
    ASSERT_TRUE(check);
    EXPECT_NE(check->message.find("bad.xml"), std::string::npos);
}

TEST(RuleFile, SectionsHooksAndFixedValues) {
    TempDir dir;
    TableSchema a = smallSchema("Section_A");
    TableSchema b = smallSchema("Section_B");
    // A fixed value replaces whatever the cell holds: Flag is saved and loaded as "N" although the
    // row held "Y".
    b.columns[3].fixedValue = "N";  // Flag: always "N"
    const FileSchema file{"Two", "SW_VERSION = 1.002", {&a, &b}};
    TrackedTable ta(a);
    RuleTable tb(b);
    fill(ta, 1, {"Y", "a1", "A", "Y", ""});
    ta.side[0] = "cfg";
    fill(tb, 1, {"Y", "b1", "B", "Y", ""});
    const fs::path path = dir.path / "two.xml";
    ASSERT_FALSE(saveRuleFile(path, file, {&ta, &tb}));

    TrackedTable la(a);
    RuleTable lb(b);
    auto r = loadRuleFile(path, file, {&la, &lb});
    ASSERT_TRUE(r);
    EXPECT_EQ(la.cell(1, 2), "a1");
    EXPECT_EQ(la.cell(1, 4), "Y");
    // The side data written by rowSaved comes back through rowLoaded in a fresh TrackedTable.
    EXPECT_EQ(la.side[0], "cfg");
    EXPECT_EQ(lb.cell(1, 2), "b1");
    EXPECT_EQ(lb.cell(1, 4), "N");
    pugi::xml_document doc;
    ASSERT_TRUE(loadXmlFile(path, doc));
    EXPECT_STREQ(doc.first_child().child("Section_B").child("row").attribute("Flag").value(), "N");
}

TEST(RuleFile, RequiredColumnMissingFailsTheLoad) {
    TempDir dir;
    TableSchema a = smallSchema();
    TableSchema b = smallSchema("Section_B");
    b.columns[4].required = true;  // Note
    const FileSchema file{"Two", "", {&a, &b}};
    const fs::path path = dir.path / "req.xml";
    // The first table lacks Note (not required there); the second lacks it in its row 2. A
    // row beyond the table's three is not loaded, so it is not asked for anything.
    writeText(path,
              "<Two><row Key=\"a\"/><Section_B><row Key=\"1\" Note=\"\"/><!-- c --><row "
              "Key=\"2\"/></Section_B></Two>");
    RuleTable ta(a);
    RuleTable tb(b);
    auto r = loadRuleFile(path, file, {&ta, &tb});
    // The load fails with a message naming the file, the section and the row. Both tables stay
    // empty, and checkRuleFile reports the same message.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message,
              path.string() + ", Section_B row 2: the attribute \"Note\" is missing");
    EXPECT_EQ(ta.cell(1, 2), "");  // nothing half-loaded
    EXPECT_EQ(tb.cell(1, 2), "");
    auto check = checkRuleFile(XmlFile::read(path), file, {}, text::TextTable{});
    ASSERT_TRUE(check);
    EXPECT_EQ(check->message, r.error().message);

    // The fourth row lacks Note but lies beyond the table's three rows, so it is counted as
    // surplus and never checked; surplusRows is {0, 1}, one count per table.
    writeText(path,
              "<Two><Section_B><row Key=\"1\" Note=\"\"/><row Key=\"2\" Note=\"x\"/><row "
              "Key=\"3\" Note=\"y\"/><row Key=\"4\"/></Section_B></Two>");
    auto surplus = loadRuleFile(path, file, {&ta, &tb});
    ASSERT_TRUE(surplus);
    EXPECT_EQ(surplus->surplusRows, (std::vector<int>{0, 1}));
    EXPECT_EQ(tb.cell(3, 5), "y");
}

}  // namespace
}  // namespace quillon::common
