#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/registry/project_file_registry.h"

namespace quillon {

TEST(ProjectFileRegistry, OneEntryPerStepFileInOrder) {
    const auto& entries = projectFileRegistry();
    ASSERT_EQ(entries.size(), kStepFiles.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, kStepFiles[i].id);
        EXPECT_STREQ(entries[i].fileName, kStepFiles[i].name);
        EXPECT_TRUE(names.insert(entries[i].fileName).second) << entries[i].fileName;
        // A table file's entry is usable by the generic load and save, and is checked.
        if (const FileSchema* f = entries[i].ruleFile) {
            EXPECT_FALSE(f->rootName.empty()) << entries[i].fileName;
            EXPECT_FALSE(f->tables.empty()) << entries[i].fileName;
            for (const TableSchema* t : f->tables)
                EXPECT_GT(t->rowCount, 0) << entries[i].fileName;
            EXPECT_NE(entries[i].check, nullptr) << entries[i].fileName;
        }
    }
    // The files of the windows built so far are checked.
    for (StepFile id :
         {StepFile::ParGen, StepFile::EtherNetIP_Master_Rules, StepFile::SNMP_Trap,
          StepFile::PDO_CANopen, StepFile::SDO_Client_CANopen, StepFile::SDO_Server_CANopen,
          StepFile::KNX_SetAccess, StepFile::MQTT_Set_Topic, StepFile::CAN_Rec_Frames,
          StepFile::CAN_Send_Frames})
        EXPECT_NE(projectFileEntry(id).check, nullptr) << stepFileName(id);
}

}  // namespace quillon
