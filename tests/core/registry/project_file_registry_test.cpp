#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../support/temp_dir.h"
#include "core/params/panel_values.h"
#include "core/params/pargen_checks.h"
#include "core/params/pargen_file.h"
#include "core/params/variants.h"
#include "core/project/project.h"
#include "core/registry/project_file_registry.h"
#include "core/registry/rule_table_transfer.h"

namespace quillon::registry {

TEST(ProjectFileRegistry, OneDescriptorPerStepFileInOrder) {
    const auto& entries = projectFileRegistry();
    ASSERT_EQ(entries.size(), project::kStepFiles.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ProjectFileEntry& e = entries[i];
        EXPECT_EQ(e.id, project::kStepFiles[i].id);
        EXPECT_EQ(&projectFileEntry(e.id), &e);
        EXPECT_STREQ(e.fileName, project::kStepFiles[i].name);
        EXPECT_TRUE(names.insert(e.fileName).second) << e.fileName;
        // Every step file is checked; a table file has the framing and tables its window and
        // the generic load and save go through, and the check its window runs on OK.
        EXPECT_TRUE(e.check != nullptr) << e.fileName;
        if (e.id == project::StepFile::ParGen) {
            EXPECT_TRUE(e.schema == nullptr);
            continue;
        }
        ASSERT_TRUE(e.schema != nullptr) << e.fileName;
        const common::FileSchema& f = e.schema();
        EXPECT_FALSE(f.rootName.empty()) << e.fileName;
        EXPECT_FALSE(f.tables.empty()) << e.fileName;
        for (const common::TableSchema* t : f.tables)
            EXPECT_GT(t->rowCount, 0) << e.fileName;
        EXPECT_TRUE(e.checkTables != nullptr) << e.fileName;
        EXPECT_EQ(e.ruleFile() == nullptr, e.ownModel) << e.fileName;
    }
}

// The variants a descriptor names are members of the family, and the tables the CSV transfer
// offers for a variant are in files that variant uses.
TEST(ProjectFileRegistry, VariantsOfEachFile) {
    for (const ProjectFileEntry& e : projectFileRegistry())
        for (int v : e.variants)
            EXPECT_NE(params::findVariant(v), nullptr) << e.fileName << " " << v;
    EXPECT_TRUE(projectFileEntry(project::StepFile::ParGen).usedBy(31413));
    EXPECT_TRUE(projectFileEntry(project::StepFile::EtherNetIP_Master_Rules).usedBy(31409));
    EXPECT_FALSE(projectFileEntry(project::StepFile::KNX_SetAccess).usedBy(31413));
    for (const RuleTableInfo& t : ruleTableInfos())
        EXPECT_TRUE(projectFileEntry(t.file).usedBy(t.variant)) << t.id;
}

// A missing file reads as its default contents, and they pass the file's check: a window
// opened on a missing file shows them and its OK accepts them.
TEST(ProjectFileRegistry, DefaultContentsReadAsAMissingFileAndPass) {
    const testing::TempDir dir;
    for (const ProjectFileEntry& e : projectFileRegistry()) {
        const std::filesystem::path path = project::stepFilePath(dir.path, e.id);
        dir.write(e.fileName, e.defaultContents());
        const common::Status checked =
            e.check(project::Project::load(dir.path), text::englishTexts());
        EXPECT_FALSE(checked) << e.fileName << ": " << checked->message;
        if (!e.schema) {
            const auto written = params::loadParGen(path);
            ASSERT_TRUE(written) << written.error().message;
            EXPECT_EQ(params::parGenToString(*written),
                      params::parGenToString(*params::loadParGen(dir.path / "absent.xml")));
            continue;
        }
        const auto loaded = common::loadRuleTables(common::XmlFile::read(path), e.schema());
        ASSERT_TRUE(loaded) << loaded.error().message;
        EXPECT_TRUE(loaded->load.fileFound) << e.fileName;
        for (const common::RuleTable& t : loaded->tables)
            EXPECT_EQ(t.usedRowCount(), 0) << e.fileName;
        EXPECT_EQ(e.checkTables(loaded->pointers(), text::englishTexts()), std::nullopt)
            << e.fileName;
    }
}

// Every variant: Step 2 of a new configuration (no ParGen.xml) shows values its OK accepts, and
// ParGen.xml as written with those values passes `check` for the variant.
TEST(ProjectFileRegistry, NewConfigurationParametersPassEveryVariantsCheck) {
    const testing::TempDir dir;
    const ProjectFileEntry& parGen = projectFileEntry(project::StepFile::ParGen);
    for (const params::VariantInfo& v : params::variantInfos()) {
        const auto shown = params::parGenFor(v.code, common::XmlFile{});
        ASSERT_TRUE(shown);
        const common::Status onOk = params::Controllo_dati(*shown, text::englishTexts(), v.code);
        EXPECT_FALSE(onOk) << v.code << ": " << onOk->message;

        dir.write(parGen.fileName, parGen.defaultContents(v.code));
        const project::Project project = project::Project::load(dir.path);
        EXPECT_EQ(params::parGenFor(v.code, project.file(project::StepFile::ParGen)).value(),
                  *shown)
            << v.code;
        const common::Status stored = parGen.checkForVariant(project, text::englishTexts(), v.code);
        EXPECT_FALSE(stored) << v.code << ": " << stored->message;
    }
}

}  // namespace quillon::registry
