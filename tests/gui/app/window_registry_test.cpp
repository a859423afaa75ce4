#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <set>
#include <string>

#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
#include "gui/widgets/modal_window.h"

namespace quillon::gui {
namespace {

// Every registry entry is complete: it creates a window of the class it names, each class
// once, and every window that re-texts has its own place in the language order.
TEST(WindowRegistry, EntriesAreComplete) {
    const auto dir = std::filesystem::temp_directory_path() / "quillon_gui_window_registry";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppContext ctx;
    ctx.state.Dir_Exe = dir;
    {
        Windows w;
        createWindows(w, ctx);
        const auto& entries = windowRegistry();
        ASSERT_EQ(w.all.size(), entries.size());
        std::set<std::string> classes;
        std::set<int> taken;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string name = entries[i].className;
            EXPECT_TRUE(classes.insert(name).second) << name;
            ASSERT_NE(w.all[i], nullptr) << name;
            EXPECT_EQ(std::string(w.all[i]->metaObject()->className()), "quillon::gui::" + name);
            EXPECT_EQ(w.all[i]->parentWidget(), w.FVezavireFirmWare.get()) << name;
            for (int slot : entries[i].languageSlots)
                EXPECT_TRUE(taken.insert(slot).second) << name << " slot " << slot;
            EXPECT_NE(entries[i].screenshot, nullptr) << name;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quillon::gui
