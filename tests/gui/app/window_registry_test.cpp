#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <set>
#include <string>

#include "core/tables/bacnet_tables.h"
#include "core/tables/mqtt_topics.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
#include "gui/params/UParGen.h"
#include "gui/tables/UBACnetSlaveSetAccess.h"
#include "gui/tables/UBACnet_Eng_Unit.h"
#include "gui/tables/UMQTT_Set_Topic.h"
#include "gui/tables/UTopicTemplate.h"
#include "gui/widgets/modal_window.h"
#include "gui/widgets/rule_grid_view.h"

namespace quillon::gui {
namespace {

// The program's windows, created as at start-up on an empty program folder.
class WindowRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ctx.state.Dir_Exe = dir;
        createWindows(w, ctx);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "quillon_gui_window_registry";
    AppContext ctx;
    Windows w;
};

// Every registry entry is complete: it creates a window of the class it names, each class
// once, and every window that re-texts has its own place in the language order.
TEST_F(WindowRegistry, EntriesAreComplete) {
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

// What a user sees of a window's texts: title, labels, buttons with their hints, tab captions.
QStringList visibleTexts(const QWidget& w) {
    QStringList out{w.windowTitle()};
    for (const auto* l : w.findChildren<QLabel*>())
        out << l->objectName() + QLatin1Char('=') + l->text();
    for (const auto* b : w.findChildren<QAbstractButton*>())
        out << b->objectName() + QLatin1Char('=') + b->text() + QLatin1Char('|') + b->toolTip();
    for (const auto* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            out << t->objectName() + QLatin1Char('=') + t->tabText(i);
    return out;
}

// The program's windows make their controls only when first needed. A window first needed
// after a language switch must look exactly like one made at start-up and then switched: every
// text in the new language, every control in place.
TEST_F(WindowRegistry, WindowsBuiltOnFirstUseLookAsIfMadeAtStartUp) {
    const auto& entries = windowRegistry();
    std::vector<std::unique_ptr<ModalWindow>> atOnce;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_FALSE(w.all[i]->isBuilt()) << entries[i].className << " built at start-up";
        // Made directly, a window is complete at once (its constructor ends with constructed()).
        atOnce.push_back(entries[i].create(ctx, w.FVezavireFirmWare.get()));
        EXPECT_TRUE(atOnce.back()->isBuilt()) << entries[i].className;
    }
    // Looking a window up builds it; it then follows the switch like any made at start-up.
    EXPECT_TRUE(w.window<TFParGen>()->isBuilt());
    for (int t = 0; t < kTextCount; ++t)
        ctx.texts.set(t, "T" + std::to_string(t));
    changeLanguage(w);
    for (auto& window : atOnce)
        window->Set_Lang();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        w.all[i]->ensureBuilt();
        EXPECT_EQ(visibleTexts(*w.all[i]), visibleTexts(*atOnce[i])) << entries[i].className;
        EXPECT_EQ(w.all[i]->size(), atOnce[i]->size()) << entries[i].className;
    }
}

// Windows handed to another window unbuilt build themselves when that window fills them before
// showing them (a double click on a template or unit cell).
TEST_F(WindowRegistry, HelperWindowsBuildWhenTheirOwnerUsesThem) {
    auto* topics = w.window<TFMQTT_Set_Topic>();
    auto* topicTemplate = w.find<TFTopicTemplate>();
    auto* bacnet = w.window<TFBACnetSlaveSetAccess>();
    auto* unitPicker = w.find<TFBACnet_Eng_Unit>();
    ASSERT_FALSE(topicTemplate->isBuilt());
    ASSERT_FALSE(unitPicker->isBuilt());

    QTimer::singleShot(0, topicTemplate, [&] {
        topicTemplate->setTemplateText(QStringLiteral("plant/<Mnemonic>"));
        topicTemplate->accept();
    });
    emit topics->grid(0)->cellDoubleClicked(1, tables::pub::Template);
    EXPECT_EQ(topics->table(0).cell(1, tables::pub::Template), "plant/<Mnemonic>");

    QTimer::singleShot(0, unitPicker, [&] { unitPicker->reject(); });
    emit bacnet->grid(0)->cellDoubleClicked(1, tables::bacnet_col::EngUnit);
    EXPECT_TRUE(unitPicker->isBuilt());
}

}  // namespace
}  // namespace quillon::gui
