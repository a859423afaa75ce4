/*
 * Runs eds-lint over EDS fixtures and pins its report format. The text form prints each finding as
 * file:line:column: severity: message [rule], then one count line per file, in the order the files
 * were given. The JSON form gives the same findings as one object per file. The status is 2 when a
 * file cannot be read, else 1 when any error was found, else 0 when there are only warnings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

const std::string kAdapter = QUILLON_FIXTURES "/eds/adapter.eds";
const std::string kBroken = QUILLON_FIXTURES "/eds/broken_params.eds";

TEST(CliEdsLint, TextListsEveryFindingThenTheCountsPerFile) {
    CliRoot root;
    const CliResult r = root.run({"eds-lint", kBroken, kAdapter});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string broken =
        kBroken +
        ":11:9: error: Parameter Param2 has 7 fields, fewer than the 12 a configuration reads. "
        "[param-fields]\n" +
        kBroken +
        ":14:29: warning: The members of assembly Assem5 add up to 16 bits, but its size field "
        "says 16 bytes. [assembly-size]\n" +
        kBroken +
        ":14:52: error: Assem5 refers to Param7, which has no entry in [Params]. "
        "[reference-missing]\n";
    EXPECT_TRUE(r.out.starts_with(broken)) << r.out;
    // The first file's count line sits directly before the next file's first finding, so files are
    // reported one after another.
    EXPECT_NE(r.out.find("\n2 errors, 2 warnings\n" + kAdapter + ":42:17: warning: "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(kAdapter + ":70:64: warning: The path token \"SYMBOL_ANSI\" of "
                                    "Connection3 is neither"),
              std::string::npos);
    EXPECT_TRUE(r.out.ends_with("\n0 errors, 4 warnings\n")) << r.out;

    // Warnings alone pass.
    EXPECT_EQ(root.run({"eds-lint", kAdapter}).status, 0);
}

TEST(CliEdsLint, JsonAndAnUnreadableFile) {
    CliRoot root;
    const std::string missing = (root.path() / "missing.eds").string();
    // The missing file comes first and still gets its own entry, yet linting goes on to kBroken,
    // which shows the 2 errors also seen in text mode.
    const CliResult r = root.run({"eds-lint", missing, kBroken, "--json"});
    EXPECT_EQ(r.status, 2) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc["files"].size(), 2u);
    nlohmann::json unreadable = nlohmann::json::parse(R"({"file": "",
        "diagnostics": [{"line": null, "column": null, "severity": "error",
                         "rule": "file-unreadable", "message": "The file cannot be read."}],
        "errors": 1, "warnings": 0})");
    unreadable["file"] = missing;  // a Windows path holds backslashes
    EXPECT_EQ(doc["files"][0], unreadable);
    const auto& broken = doc["files"][1];
    EXPECT_EQ(broken["file"], kBroken);
    EXPECT_EQ(broken["errors"], 2);
    ASSERT_GE(broken["diagnostics"].size(), 3u);
    EXPECT_EQ(broken["diagnostics"][2],
              nlohmann::json::parse(R"({"line": 14, "column": 52, "severity": "error",
                  "rule": "reference-missing",
                  "message": "Assem5 refers to Param7, which has no entry in [Params]."})"));

    const CliResult text = root.run({"eds-lint", missing});
    EXPECT_EQ(text.status, 2);
    // Without a position the text form drops line and column, and the count keeps the plural even
    // for one error.
    EXPECT_EQ(text.out, missing +
                            ": error: The file cannot be read. [file-unreadable]\n"
                            "1 errors, 0 warnings\n");
}

TEST(CliEdsLint, NeedsAFile) {
    CliRoot root;
    const CliResult r = root.run({"eds-lint"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("eds-lint FILE..."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace quillon::testing
