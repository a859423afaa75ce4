/*
 * Tests how EDS text becomes a target configuration: splitting a record into fields, taking a
 * multi-line assembly or parameter/enum entry out of its section, and decoding an assembly's
 * members into TTargetConfig. referenceFind restates the parameter and enum matching rule by
 * scanning lines directly, and a randomized test compares EdsParamsIndex against it. Other tests
 * feed hostile inputs, such as entries that never end, keys that are suffixes of one another, long
 * parameters repeated, deep or cyclic nesting and oversized configurations, and expect a Status
 * carrying a message instead. Decoding runs on lines built in memory, on fixture files, and on
 * fixtures in other text encodings.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/common/number_text.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_file.h"

namespace quillon::eip {
namespace {

using Lines = std::vector<std::string>;

// The whole record loses its outer blanks and one trailing ";", and commas split it. Inside a
// field, blanks stay as they are. A quoted field may hold commas, and a doubled quote inside it
// stands for one quote.
TEST(EdsAssembly, FieldSplitting) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    // An empty record still yields one empty field, and "a;;" keeps its second ";" because only
    // one is removed.
    const std::vector<Case> cases = {
        {"a,b,c;", {"a", "b", "c"}},
        {"  a , b ;  ", {"a ", " b"}},  // verbatim inside, one ";" and the outer blanks removed
        {"a,,", {"a", "", ""}},
        {"", {""}},
        {"a;;", {"a;"}},
        {"\"x, y\",\"say \"\"hi\"\"\",\"\"", {"x, y", "say \"hi\"", ""}},
        {" \"quoted after blanks\" ,z", {"quoted after blanks ", "z"}},
        {"\"Name\"suffix,1", {"Namesuffix", "1"}},  // text after the closing quote is kept
        {"\"unterminated, still one", {"unterminated, still one"}},
        {"a\"b,c", {"a\"b", "c"}},  // a quote inside an unquoted field is text
        {"0,\"Off\",1,\"On\"", {"0", "Off", "1", "On"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitEdsFields(c.text), c.fields) << c.text;
}

// The search looks only inside [Assembly]. A key matches only when a blank or "=" follows it, so
// Assem1 does not match Assem10. An entry's lines are joined into one value.
TEST(EdsAssembly, FindAssembly) {
    const Lines lines = {
        "[Params]",
        "  Assem1 = \"wrong section\",,,,,,8,Param1;",
        "[Assembly]",
        "  Assem10 = \"Ten\",,8,,,,8,Param1;",
        "  Assem1 =       $ a comment",
        "      \"One\",",
        "      ,16,0x0000,,,",
        "      8,Param1;  8,Param2;",
        "  Assem2=\"Two\",,8,,,,8,Param1;",
        "  Assem3 = \"Three\",,8,,,,",
        "  [Section]",
        "  Assem4 = \"Four\",,8,,,,8,Param1;",
    };
    // The value begins after "=" on a line whose only other text is a "$" comment. It continues
    // over three lines, each joined without its leading blanks and without a separator.
    EXPECT_EQ(Find_Assembly_Object(lines, "Assem1"), "\"One\",,16,0x0000,,,8,Param1;  8,Param2;");
    EXPECT_EQ(Find_Assembly_Object(lines, "Assem10"), "\"Ten\",,8,,,,8,Param1;");
    EXPECT_EQ(Find_Assembly_Object(lines, "Assem2"), "\"Two\",,8,,,,8,Param1;");
    // Assem3 never ends with ";", so the indented "[Section]" header is what stops it, even with
    // blanks before the bracket.
    EXPECT_EQ(Find_Assembly_Object(lines, "Assem3"), "\"Three\",,8,,,,");  // section end ends it
    EXPECT_EQ(Find_Assembly_Object(lines, "Assem4"), "");  // the search ends with the section
    EXPECT_EQ(Find_Assembly_Object(lines, "Assem5"), "");
    EXPECT_EQ(Find_Assembly_Object(lines, ""), "");
    // Without an "[Assembly]" header line, no entry is found even when the key is present.
    EXPECT_EQ(Find_Assembly_Object({"  Assem1 = \"x\",,8,,,,8,Param1;"}, "Assem1"), "");
}

// Note the argument order, name before lines, which is the reverse of Find_Assembly_Object. Each
// ParamN is paired with the EnumN that has the same suffix.
TEST(EdsAssembly, FindParamAndEnum) {
    const Lines lines = {
        "[Params]",
        "  Param10 = 0,,,0,0xC6,1,\"Ten\",\"\",\"\",0,1,0;",
        "  Enum10 = 0,\"Zero\";",
        "  Param1=0,,,0,0xC7,",
        "     2,\"Speed; rpm\",\"\",\"\",",
        "     0,1000,300;   $ the first line whose first \";\" is its last character",
        "  Param2 = 0,,,0,0xC6,1,\"Two\",\"\",\"\",0,1,0;",
        "  Enum1 = 0,\"Off\",",
        "     1,\"On\"; 2,\"Extra\",",
        "  Param3 = 0,,,0,0xC6,1,\"Three\",\"\",\"\",0,1,0",
        "  [Groups]",
        "  Param4 = 0,,,0,0xC6,1,\"Four\",\"\",\"\",0,1,0;",
    };
    // Param1's second line has a ";" inside the quoted name that is not its last character, so the
    // entry continues. It ends on the third line, once the "$" comment is gone and ";" is last.
    auto p1 = find_Param_Enum_Object("Param1", lines);
    EXPECT_EQ(p1.Param, "0,,,0,0xC7,2,\"Speed; rpm\",\"\",\"\",0,1000,300;");
    // An enum ends at the first line containing any ";", and the rest of that line is kept with
    // it.
    EXPECT_EQ(p1.EnumStr, "0,\"Off\",1,\"On\"; 2,\"Extra\",");
    auto p10 = find_Param_Enum_Object("Param10", lines);
    EXPECT_EQ(p10.Param, "0,,,0,0xC6,1,\"Ten\",\"\",\"\",0,1,0;");
    EXPECT_EQ(p10.EnumStr, "0,\"Zero\";");
    auto p2 = find_Param_Enum_Object("Param2", lines);
    // No Enum2 exists, so the enum text stays empty while the parameter is still found.
    EXPECT_EQ(p2.EnumStr, "");
    EXPECT_EQ(find_Param_Enum_Object("Param3", lines).Param,
              "0,,,0,0xC6,1,\"Three\",\"\",\"\",0,1,0");  // the section end ends the entry
    // Param4 follows "[Groups]", so it lies outside [Params].
    EXPECT_EQ(find_Param_Enum_Object("Param4", lines).Param, "");
}

// The matching rule of a parameter or enum key, applied by scanning the section for one key:
// the reference the index must agree with.
ParamEnumText referenceFind(const std::string& param, const Lines& raw) {
    // The enum key is "Enum" plus everything after the fifth character. "Param1" gives "Enum1",
    // while "Param" and "m1" both give plain "Enum".
    const std::string enumKey = "Enum" + (param.size() > 5 ? param.substr(5) : std::string());
    ParamEnumText r;
    // in records that the [Params] header has been passed. The started and done pairs track the
    // parameter and the enum entry separately.
    bool in = false, pStarted = false, pDone = false, eStarted = false, eDone = false;
    // The key may occur anywhere in the line, not only at its start, but the line must contain
    // "=". The character right after the key's first occurrence must be a blank, a tab or "=". For
    // key "Param1", "xParam1 =" matches, but "Param12 Param1 =" does not, because the first
    // occurrence is followed by "2".
    auto starts = [](std::string_view line, const std::string& key) {
        const auto at = line.find(key);
        if (at == std::string_view::npos || line.find('=') == std::string_view::npos)
            return false;
        const auto after = at + key.size();
        // A key at the very end of a line never matches, because no character follows it.
        return after < line.size() &&
               (line[after] == ' ' || line[after] == '\t' || line[after] == '=');
    };
    for (const auto& rl : raw) {
        // Works on the same per-line content that the code under test reads, so both sides see
        // identical text.
        const std::string line(edsLineContent(rl));
        // Every line up to and including the [Params] header is skipped.
        if (!in) {
            in = line.find("[Params]") != std::string::npos;
            continue;
        }
        // Once inside the section, any line beginning with "[" ends the scan, even when an entry
        // is still open.
        if (line.starts_with('['))
            break;
        // which 0 handles the parameter and which 1 handles the enum. Both run on every line, so
        // one line can start or extend both entries.
        for (int which = 0; which < 2; ++which) {
            bool& started = which ? eStarted : pStarted;
            bool& done = which ? eDone : pDone;
            std::string& out = which ? r.EnumStr : r.Param;
            if (done)
                continue;
            if (!started) {
                // Only the first matching line starts an entry, and later lines with the same key
                // count only as continuations.
                if (!starts(line, which ? enumKey : param))
                    continue;
                started = true;
                // The value is whatever follows the first "=", with the blanks around it trimmed.
                out =
                    std::string(common::trimmed(std::string_view(line).substr(line.find('=') + 1)));
            } else {
                // Continuation lines are appended whole, with no separator.
                out += line;
            }
            const auto semi = line.find(';');
            // An enum ends at any ";". A parameter ends only when its first ";" is also the last
            // character of the line.
            if (which ? semi != std::string::npos
                      : semi != std::string::npos && semi + 1 == line.size())
                done = true;
        }
    }
    return r;
}

// For each of 400 rounds, the index built from a random section must return exactly the reference
// result for five keys, including the degenerate "Param" and "m1".
TEST(EdsAssembly, IndexAgreesWithTheMatchingRule) {
    // Random sections built from pieces that touch every rule: keys that are prefixes of each
    // other, keys inside other text, "=" or a blank after the key, several ";" per line.
    const std::vector<std::string> pieces = {
        "Param1", "Param12", "Param2", "Enum1", "Enum12", "Enum2", "xParam1", "m1", " ",   "=",
        ";",      ",",       "\"",     "0x10",  "[",      "]",     "$",       "\t", "am1 "};
    // The fixed seed makes a failing round reproducible, and the failure message names the round.
    std::mt19937 rng(1234);
    const std::vector<std::string> keys = {"Param1", "Param12", "Param2", "m1", "Param"};
    for (int round = 0; round < 400; ++round) {
        Lines lines = {"[Params]"};
        // Each section has 1 to 12 lines after the header, each built from 0 to 6 pieces, so empty
        // lines occur too.
        const int n = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) {
            std::string line;
            const int parts = static_cast<int>(rng() % 7);
            for (int k = 0; k < parts; ++k)
                line += pieces[rng() % pieces.size()];
            lines.push_back(line);
        }
        EdsParamsIndex index(lines);
        // lookup is called for only some of the keys before get, so the comparison covers keys
        // named in the lookup and keys not named in it.
        index.lookup({"Param12", "m1"});
        for (const auto& key : keys) {
            const ParamEnumText want = referenceFind(key, lines);
            const ParamEnumText got = index.get(key);
            ASSERT_EQ(got.Param, want.Param) << key << " round " << round;
            ASSERT_EQ(got.EnumStr, want.EnumStr) << key << " round " << round;
        }
    }
}

TEST(EdsAssembly, OverlappingEntriesAreBounded) {
    // Entries that never end overlap each other; reading all of them would cost a pass over the
    // section per member. The index refuses instead of taking quadratic time.
    Lines lines = {"[Params]"};
    // The first six fields form the assembly header, and each appended ",8,ParamN" adds one member
    // as a size and reference pair.
    std::string assembly = "\"A\",,0,0,,";
    for (int i = 1; i <= 3000; ++i) {
        // Every entry ends with "," and never with ";", so each one runs on to the end of the
        // section.
        lines.push_back("Param" + std::to_string(i) + " = 0,,,0,0xC6,1,\"" + std::string(200, 'x') +
                        "\",\"\",\"\",0,1,0,");
        assembly += ",8,Param" + std::to_string(i);
    }
    EdsParamsIndex index(lines);
    TTargetConfig tc;
    tc.Format = "Assem1";
    const common::Status s = DecodeAssemblyObj(tc, assembly, index, '.');
    ASSERT_TRUE(s);
    // Decoding returns an error Status instead of members.
    EXPECT_NE(s->message.find("cannot be read"), std::string::npos) << s->message;
}

TEST(EdsAssembly, HostileKeysAndRepeatsAreBounded) {
    // Member names that are suffixes of one another ("a", "aa", ...) on a long line: each
    // character matches hundreds of keys.
    std::string assembly = "\"A\",,0,0,,";
    // The member names run from "a" to 300 "a"s, each one a suffix of all the longer ones.
    for (int i = 1; i <= 300; ++i)
        assembly += ",8," + std::string(static_cast<std::size_t>(i), 'a');
    // A single line of 100000 "a" characters followed by "=" holds a match for every one of those
    // keys.
    Lines lines = {"[Params]", std::string(100000, 'a') + "="};
    {
        EdsParamsIndex index(lines);
        TTargetConfig tc;
        const common::Status s = DecodeAssemblyObj(tc, assembly, index, '.');
        ASSERT_TRUE(s);
        EXPECT_NE(s->message.find("cannot be read"), std::string::npos) << s->message;
    }
    // One parameter with a long name, repeated until the copies would reach gigabytes.
    lines = {"[Params]",
             "Param1 = 0,,,0,0xC6,1,\"" + std::string(100000, 'n') + "\",\"\",\"\",0,1,0;"};
    assembly = "\"A\",,0,0,,";
    for (int i = 0; i < 1000; ++i)
        assembly += ",8,Param1";
    EdsParamsIndex index(lines);
    TTargetConfig tc;
    const common::Status s = DecodeAssemblyObj(tc, assembly, index, '.');
    ASSERT_TRUE(s);
    // The error names the repeated parameter.
    EXPECT_NE(s->message.find("parameter Param1 is repeated with too much data"), std::string::npos)
        << s->message;
}

// Bundles the decoded configuration with its Status, so one call can return both.
struct Decoded {
    TTargetConfig tc;
    common::Status status;
};

// A [Params] header is prepended to the given entries. The file name and Format set here reappear
// in error messages as "dev.eds:" and "Assem9".
Decoded decode(const std::string& assembly, const Lines& params, char separator = '.') {
    Lines lines = {"[Params]"};
    lines.insert(lines.end(), params.begin(), params.end());
    EdsParamsIndex index(lines);
    Decoded d;
    d.tc.FileName = "/x/dev.eds";
    d.tc.Format = "Assem9";
    d.status = DecodeAssemblyObj(d.tc, assembly, index, separator);
    return d;
}

TEST(EdsAssembly, DecodeMembers) {
    const Lines params = {
        "Param1 = 0,,,0x0000,0xC7,2,\"Speed\",\"\",\"\",0,1000,300;",
        "Param2 = 0,,,0x0000,0xCA,4,\"Gain\",\"\",\"\",\"0,5\",10.5, 2.5e1 ;",
        "Param3 = 0,,,0x0000,0xC6,1,\"Mode\",\"\",\"\",0,2,1;",
        "Enum3 = 0,\"Off\",1, \"On\" ,2;",
        "Param4 = 0,,,0x0000, , ,\"Blank type and size\",\"\",\"\",0x10,0x7FFFFFFFFFFFFFFF,-5;",
        "Param5 = 0,,,0x0000,0xC8,4,\"Bad numbers\",\"\",\"\",abc,,1.5;",
        "Param6 = 0,,,0x0000,0xCB,8,\"LREAL\",\"\",\"\",1.2.3,,;",
    };
    // Six header fields come first, then size and reference pairs: 10 complete pairs followed by a
    // lone "7".
    const Decoded d = decode(
        "\"Config\",\"\",\" 99\",0x0000,,,16,Param1,32, Param2 ,8,Param3,8,Param3,16,,4,,x,,"
        "8,Param4,32,Param5,64,Param6,7",
        params);
    ASSERT_FALSE(d.status) << d.status->message;
    const TTargetConfig& tc = d.tc;
    EXPECT_EQ(tc.AO_Name, "Config");
    // The third header field is kept verbatim, leading blank included, while the quotes around the
    // name are removed.
    EXPECT_EQ(tc.AO_SizeBit, " 99");
    ASSERT_EQ(tc.ListParamObject.size(), 10u);  // the odd last field is ignored

    const auto& speed = tc.ListParamObject[0];
    EXPECT_EQ(speed.BitSize, "16");
    EXPECT_EQ(speed.Name, "Speed");
    // The type field 0xC7 is stored as the number 199. Size, minimum, maximum and default come
    // from fields 6, 10, 11 and 12 of the Param1 entry, and Value starts at the default.
    EXPECT_EQ(speed.DataType, 199);
    EXPECT_EQ(speed.DataSizeByte, 2);
    EXPECT_EQ(speed.Min, 0);
    EXPECT_EQ(speed.Max, 1000);
    EXPECT_EQ(speed.Default, 300);
    EXPECT_EQ(speed.Value, 300);
    EXPECT_FALSE(speed.Enum);

    const auto& gain = tc.ListParamObject[1];
    EXPECT_EQ(gain.ParamName, "Param2");  // blanks around the reference are not part of it
    // The quoted "0,5" is read as 0.5, and " 2.5e1 " with its blanks is read as 25. Real limits
    // fill the Real fields, while the integer Value stays 0.
    EXPECT_DOUBLE_EQ(gain.MinReal, 0.5);
    EXPECT_DOUBLE_EQ(gain.MaxReal, 10.5);
    EXPECT_DOUBLE_EQ(gain.DefaultReal, 25.0);
    EXPECT_DOUBLE_EQ(gain.ValueReal, 25.0);
    EXPECT_EQ(gain.Value, 0);

    const auto& mode = tc.ListParamObject[2];
    ASSERT_TRUE(mode.Enum);
    // Enum3's trailing "2" has no text and is dropped. The blanks around "On" are not part of the
    // text.
    EXPECT_EQ(mode.ListEnum, (std::vector<TTC_EnumObj>{{0, "Off"}, {1, "On"}}));
    EXPECT_EQ(mode.EnumString, (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(tc.ListParamObject[3], [&] {
        TTC_ParamObj copy = mode;  // a repeated member: the same data, enum entries once
        return copy;
    }());

    // A member with an empty reference is padding, and its size comes from its bit count: 16 bits
    // give 2 bytes, 4 bits give 0 bytes, and "x" gives 0.
    EXPECT_TRUE(tc.ListParamObject[4].Empty);
    EXPECT_EQ(tc.ListParamObject[4].DataSizeByte, 2);
    EXPECT_EQ(tc.ListParamObject[5].DataSizeByte, 0);
    EXPECT_EQ(tc.ListParamObject[6].DataSizeByte, 0);  // size "x"

    const auto& blank = tc.ListParamObject[7];
    EXPECT_EQ(blank.DataType, 0);  // empty fields leave the initial values
    EXPECT_EQ(blank.DataSizeByte, 0);
    // The hex limits are read as numbers: 0x10 becomes 16, and the largest 64-bit hex value
    // becomes INT64_MAX.
    EXPECT_EQ(blank.Min, 16);
    EXPECT_EQ(blank.Max, INT64_MAX);
    EXPECT_EQ(blank.Value, -5);

    const auto& bad = tc.ListParamObject[8];
    // For this integer type, "abc", an empty field and "1.5" all give 0.
    EXPECT_EQ(bad.Min, 0);
    EXPECT_EQ(bad.Max, 0);
    EXPECT_EQ(bad.Default, 0);

    const auto& lreal = tc.ListParamObject[9];
    // 0xCB is stored as 203, and the malformed "1.2.3" leaves MinReal at 0.0.
    EXPECT_EQ(lreal.DataType, 203);
    EXPECT_DOUBLE_EQ(lreal.MinReal, 0.0);

    // There are 22 bytes, matching the sum of the member sizes: 2+4+1+1 for the parameters, 2+0+0
    // for the padding, then 0+4+8.
    EXPECT_EQ(tc.GetConfigStrData(),
              "0x2C,0x01,0x00,0x00,0xC8,0x41,0x01,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
              "0x00,0x00,0x00,0x00,0x00,0x00");
}

TEST(EdsAssembly, RealLimitsWithEitherSeparator) {
    // The separator argument must not change how these limits and the default are read.
    for (char separator : {'.', ','}) {
        const Decoded d =
            decode("\"C\",,32,,,,32,Param1",
                   {"Param1 = 0,,,0,0xCA,4,\"R\",\"\",\"\",\"0,5\",10.5,-1;"}, separator);
        ASSERT_FALSE(d.status);
        EXPECT_DOUBLE_EQ(d.tc.ListParamObject[0].MinReal, 0.5) << separator;
        EXPECT_DOUBLE_EQ(d.tc.ListParamObject[0].MaxReal, 10.5) << separator;
        EXPECT_DOUBLE_EQ(d.tc.ListParamObject[0].ValueReal, -1.0) << separator;
    }
}

TEST(EdsAssembly, ShortAssemblies) {
    // Texts that stop before a complete size and reference pair give no members and no error, even
    // the one with a lone trailing "8".
    for (const char* text : {"", "\"C\",,16,0,,", "\"C\",,16,0,,,8"}) {
        const Decoded d = decode(text, {});
        EXPECT_FALSE(d.status) << text;
        EXPECT_TRUE(d.tc.ListParamObject.empty()) << text;
    }
    EXPECT_EQ(decode("\"C\",,16,0,,", {}).tc.AO_Name, "");  // nothing is filled
}

// Each message starts with the file's base name and names both the parameter and the Format
// assembly.
TEST(EdsAssembly, ParameterErrorsNameTheParameter) {
    struct Case {
        Lines params;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, "dev.eds: parameter Param1 of Assem9 has no entry in [Params]"},
        {{"Param1 = 0,,,0,0xC6,1,\"Short\",\"\",\"\",0,1;"},
         "dev.eds: parameter Param1 of Assem9 has 11 fields in [Params], fewer than 12"},
        {{"Param10 = 0,,,0,0xC6,1,\"Ten\",\"\",\"\",0,1,0;"},
         "dev.eds: parameter Param1 of Assem9 has no entry in [Params]"},
    };
    for (const auto& c : cases) {
        const Decoded d = decode("\"C\",,8,0,,,8,Param1", c.params);
        ASSERT_TRUE(d.status);
        EXPECT_EQ(d.status->message, c.expected);
    }
}

TEST(EdsAssembly, DecodeTargetConfFromAFixture) {
    TTargetConfig tc;
    tc.FileName = QUILLON_FIXTURES "/eds/adapter.eds";
    // Size "24" matches the 24 bytes expected from this fixture below.
    tc.Size = "24";
    tc.Format = "Assem1";
    ASSERT_FALSE(DecodeTargetConf(tc, ','));
    ASSERT_EQ(tc.ListParamObject.size(), 8u);
    EXPECT_EQ(tc.ListParamObject[0].Name, "Speed; in rpm");  // Param10 came first in the file
    EXPECT_EQ(tc.ListParamObject[3].ParamName, "Param3");
    EXPECT_EQ(tc.ListParamObject[3].EnumString, (std::vector<std::string>{"Off", "On", "Auto"}));
    EXPECT_EQ(tc.ListParamObject[7].Name, "Count, signed");
    EXPECT_EQ(tc.GetConfigStrData(),
              "0x2C,0x01,0x00,0x00,0x80,0x3F,0x01,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
              "0xD0,0xBF,0xFE,0xFF,0xFF,0xFF,0x00,0x00");

    // A missing file is not an error. The configuration becomes Size zero bytes, here three.
    TTargetConfig missing;
    missing.FileName = QUILLON_FIXTURES "/eds/none.eds";
    missing.Size = "3";
    missing.Format = "Assem1";
    EXPECT_FALSE(DecodeTargetConf(missing, '.'));
    EXPECT_EQ(missing.GetConfigStrData(), "0x00,0x00,0x00");
}

TEST(EdsAssembly, EncodedFilesDecodeAlike) {
    // The fixture in UTF-16 LE with a byte-order mark reads as the ASCII original.
    const auto ascii = readEdsLines(QUILLON_FIXTURES "/eds/adapter.eds");
    ASSERT_TRUE(ascii);
    // The UTF-16 LE byte-order mark is followed by each ASCII character and a zero byte, with CRLF
    // line ends.
    std::string utf16 = "\xFF\xFE";
    for (const auto& l : *ascii) {
        for (char c : l + "\r\n") {
            utf16 += c;
            utf16 += '\0';
        }
    }
    EXPECT_EQ(edsLinesFromBytes(utf16), *ascii);

    TTargetConfig tc;
    tc.FileName = QUILLON_FIXTURES "/eds/cp1252.eds";
    tc.Format = "Assem2";
    // The text of the fixture named cp1252.eds must come out as UTF-8 in the parameter name.
    ASSERT_FALSE(DecodeTargetConf(tc, '.'));
    ASSERT_EQ(tc.ListParamObject.size(), 1u);
    EXPECT_EQ(tc.ListParamObject[0].Name,
              "Temperatur \xC2\xB0"
              "C");
}

}  // namespace
}  // namespace quillon::eip

namespace quillon::eip {
namespace {

// A member that names an assembly stands for that assembly's members, in place and in order.
TEST(EdsAssembly, NestedAssemblies) {
    // These parameters are shared by every case. Each case appends its own [Assembly] section.
    const Lines params = {
        "[Params]",
        "Param1 = 0,,,0,0xC6,1,\"One\",\"\",\"\",0,9,1;",
        "Param2 = 0,,,0,0xC7,2,\"Two\",\"\",\"\",0,999,2;",
        "Param3 = 0,,,0,0xC6,1,\"Three\",\"\",\"\",0,9,3;",
    };
    struct Case {
        const char* what;
        Lines assemblies;
        std::string members;  // ParamName (or "-" for padding) of each member
        std::string error;    // non-empty: the decoding fails with this message
    };
    const std::vector<Case> cases = {
        {"nested, its own size ignored",
         {"Assem1 = \"Top\",,,0,,,8,Param1,999,Assem20,8,Param3;",
          "Assem20 = \"Inner\",,,0,,,16,Param2,8,,8,Param1;"},
         "Param1 Param2 - Param1 Param3",
         ""},
        {"two levels, the same assembly twice",
         {"Assem1 = \"Top\",,,0,,,0,Assem2,0,Assem2;", "Assem2 = \"Mid\",,,0,,,0,Assem3,8,Param1;",
          "Assem3 = \"Low\",,,0,,,8,Param3;"},
         "Param3 Param1 Param3 Param1",
         ""},
        {"an assembly without members adds none",
         {"Assem1 = \"Top\",,,0,,,0,Assem2,8,Param1;", "Assem2 = \"Empty\",,,0,,;"},
         "Param1",
         ""},
        {"a cycle",
         {"Assem1 = \"Top\",,,0,,,0,Assem2;", "Assem2 = \"Mid\",,,0,,,0,Assem3;",
          "Assem3 = \"Low\",,,0,,,0,Assem2;"},
         "",
         "dev.eds: assembly Assem2 of Assem1 contains itself"},
        {"the top assembly inside itself",
         {"Assem1 = \"Top\",,,0,,,8,Param1,0,Assem1;"},
         "",
         "dev.eds: assembly Assem1 of Assem1 contains itself"},
        {"no entry",
         {"Assem1 = \"Top\",,,0,,,8,Param1,0,Assem7;"},
         "",
         "dev.eds: assembly Assem7 of Assem1 has no entry in [Assembly]"},
    };
    for (const auto& c : cases) {
        Lines lines = params;
        lines.push_back("[Assembly]");
        lines.insert(lines.end(), c.assemblies.begin(), c.assemblies.end());
        TTargetConfig tc;
        tc.FileName = "/x/dev.eds";
        tc.Format = "Assem1";
        // This overload decodes lines already in memory instead of reading FileName.
        const common::Status s = DecodeTargetConf(tc, lines, '.');
        if (!c.error.empty()) {
            ASSERT_TRUE(s) << c.what;
            EXPECT_EQ(s->message, c.error) << c.what;
            continue;
        }
        ASSERT_FALSE(s) << c.what << ": " << s->message;
        std::string names;
        for (const auto& p : tc.ListParamObject)
            names += (names.empty() ? "" : " ") + (p.Empty ? std::string("-") : p.ParamName);
        EXPECT_EQ(names, c.members) << c.what;
        // AO_Name always comes from the top assembly, whatever is nested inside it.
        EXPECT_EQ(tc.AO_Name, "Top") << c.what;
    }
    // The configuration bytes are those of the flat member list.
    TTargetConfig tc;
    tc.Format = "Assem1";
    Lines lines = params;
    lines.insert(lines.end(), {"[Assembly]", "Assem1 = \"Top\",,,0,,,8,Param1,0,Assem20;",
                               "Assem20 = \"Inner\",,,0,,,16,Param2,16,;"});
    ASSERT_FALSE(DecodeTargetConf(tc, lines, '.'));
    // Five bytes: one for Param1, two for Param2, and two for the 16-bit padding member of
    // Assem20.
    EXPECT_EQ(tc.GetConfigStrData(), "0x01,0x02,0x00,0x00,0x00");
}

TEST(EdsAssembly, NestingDepthIsBounded) {
    // Assem1 holds Assem2, ... down to Assem<n+1>, which holds Param1: n levels of nesting.
    auto chain = [](int n) {
        Lines lines = {"[Params]", "Param1 = 0,,,0,0xC6,1,\"One\",\"\",\"\",0,9,1;", "[Assembly]"};
        for (int i = 1; i <= n; ++i)
            lines.push_back("Assem" + std::to_string(i) + " = \"A\",,,0,,,0,Assem" +
                            std::to_string(i + 1) + ";");
        lines.push_back("Assem" + std::to_string(n + 1) + " = \"Last\",,,0,,,8,Param1;");
        return lines;
    };
    TTargetConfig ok;
    ok.Format = "Assem1";
    // Exactly kMaxAssemblyNesting levels still decode, down to the single Param1 member.
    ASSERT_FALSE(DecodeTargetConf(ok, chain(kMaxAssemblyNesting), '.'));
    EXPECT_EQ(ok.ListParamObject.size(), 1u);
    TTargetConfig deep;
    deep.Format = "Assem1";
    const common::Status s = DecodeTargetConf(deep, chain(kMaxAssemblyNesting + 1), '.');
    ASSERT_TRUE(s);
    // With one level more, Assem18 is the assembly that crosses the limit, which the message gives
    // as 16.
    EXPECT_EQ(s->message, "assembly Assem18 of Assem1 is nested more than 16 levels deep");
}

// A bracket inside a quoted text does not end the section: only a line that begins with "["
// does.
TEST(EdsAssembly, BracketsInQuotedTextsKeepTheSection) {
    const Lines lines = {
        "[Params]",
        "  Param1 = 0,,,0,0xC6,1,\"Module\",\"\",\"\",0,3,1;",
        "  Enum1 = 0,\"DigitalMod1[0]\",",
        "     1,\"DigitalMod1[1]\";",
        "  Param2 = 0,,,0,0xC6,1,\"After [the] enum\",\"\",\"\",0,9,7;",
        "[Assembly]",
        "  Assem1 = \"Config [A]\",,16,0,,,",
        "     8,Param1,8,Param2;",
        "[Connection Manager]",
    };
    TTargetConfig tc;
    tc.Format = "Assem1";
    const common::Status s = DecodeTargetConf(tc, lines, '.');
    // The quoted "[0]", "[1]" and "[the]" do not end [Params], and "Config [A]" does not end
    // [Assembly].
    ASSERT_FALSE(s) << s->message;
    ASSERT_EQ(tc.ListParamObject.size(), 2u);
    EXPECT_EQ(tc.ListParamObject[0].EnumString, (Lines{"DigitalMod1[0]", "DigitalMod1[1]"}));
    EXPECT_EQ(tc.ListParamObject[1].Name, "After [the] enum");
    // The two bytes are the defaults of Param1 and Param2, 1 and 7.
    EXPECT_EQ(tc.GetConfigStrData(), "0x01,0x07");
}

// More bytes than a data segment holds is an error, not a configuration cut short.
TEST(EdsAssembly, ConfigurationsBeyondTheCapAreRefused) {
    struct Case {
        const char* what;
        std::int32_t dataSize;
        const char* size;
        bool fits;
    };
    // The limit is 65535 bytes. A numeric Size beyond it is refused even when the members need
    // only 2 bytes, and a Size that is not a number does not count.
    const std::vector<Case> cases = {
        {"members at the limit", 65535, "", true},
        {"members beyond it", 70000, "", false},
        {"Size beyond it", 2, "65536", false},
        {"Size that is no number", 2, "Param5", true},
    };
    for (const auto& c : cases) {
        TTargetConfig tc;
        tc.FileName = "/x/dev.eds";
        tc.Format = "Assem3";
        tc.Size = c.size;
        TTC_ParamObj p;
        p.ParamName = "Param1";
        p.DataSizeByte = c.dataSize;
        tc.ListParamObject = {p};
        // The 2 passed here appears in the message as the connection number.
        const common::Status s = checkConfigFits(tc, 2);
        EXPECT_EQ(!s, c.fits) << c.what;
        if (s) {
            EXPECT_NE(s->message.find("dev.eds: connection 2: the configuration Assem3 needs "),
                      std::string::npos)
                << s->message;
            EXPECT_NE(s->message.find("more than the limit of 65535 bytes"), std::string::npos)
                << s->message;
        }
    }
}

}  // namespace
}  // namespace quillon::eip
