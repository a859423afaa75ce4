#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/params/variants.h"
#include "core/registry/project_file_registry.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
#include "gui/widgets/modal_window.h"
#include "gui/widgets/rule_table_window.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {
namespace {

// The main window, started on an empty program folder.
class WindowRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ctx.state.Dir_Exe = dir;
        main = createMainWindow(ctx);
    }
    void TearDown() override {
        main.reset();
        std::filesystem::remove_all(dir);
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "quillon_gui_window_registry";
    AppContext ctx;
    std::unique_ptr<TFVezavireFirmWare> main;
};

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

// Start-up makes the main window only. Every registry entry makes, as a child of the main
// window, a window of the class it names that is whole at once: its title band shows SW_Code
// and its controls are there. Each class is listed once, every window that re-texts has its
// own place in the language order, and every window has its screenshot sample.
TEST_F(WindowRegistry, StartUpMakesOnlyTheMainWindowAndEachEntryAWholeWindow) {
    EXPECT_TRUE(main->findChildren<ModalWindow*>().isEmpty());
    std::set<std::string> classes;
    std::set<int> taken;
    for (const WindowEntry& e : windowRegistry()) {
        const std::string name = e.className;
        EXPECT_TRUE(classes.insert(name).second) << name;
        const std::unique_ptr<ModalWindow> w = e.create(*main, ctx);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(std::string(w->metaObject()->className()), "quillon::gui::" + name);
        EXPECT_EQ(w->parentWidget(), main.get()) << name;
        EXPECT_EQ(w->titleBand()->findChild<QLabel*>(QStringLiteral("L_SW_Code"))->text(),
                  QStringLiteral("SW31413"))
            << name;
        EXPECT_FALSE(w->body()->children().isEmpty()) << name << " has no controls";
        for (int slot : e.languageSlots)
            EXPECT_TRUE(taken.insert(slot).second) << name << " slot " << slot;
        EXPECT_NE(e.screenshot, nullptr) << name;
    }
    EXPECT_TRUE(main->findChildren<ModalWindow*>().isEmpty());
}

// What a new table window must not forget (see "Adding a table window" in
// docs/architecture.md): every table file's descriptor has exactly one registered window that
// edits it, every text that window's setup names exists, and every variant the descriptor
// names has table steps in its main window.
TEST_F(WindowRegistry, EveryTableFileHasItsWindowAndItsTexts) {
    std::map<const registry::ProjectFileEntry*, std::vector<std::string>> windowsOf;
    const text::TextTable& texts = text::englishTexts();
    for (const WindowEntry& e : windowRegistry()) {
        const std::unique_ptr<ModalWindow> w = e.create(*main, ctx);
        const auto* table = qobject_cast<RuleTableWindow*>(w.get());
        if (!table)
            continue;
        const RuleTableWindowSetup& setup = table->setup();
        ASSERT_NE(setup.file, nullptr) << e.className;
        windowsOf[setup.file].push_back(e.className);
        const RuleTableButtonTexts& b = setup.buttons;
        std::vector<int> used = {setup.captionText, setup.descText, b.ok,      b.cancel,
                                 b.delRow,          b.insRow,       b.copyRow, b.pasteRow};
        for (const RuleTableWindowSetup::Table& t : setup.tables) {
            used.push_back(t.deleteQuestionText);
            if (setup.tables.size() > 1)
                used.push_back(t.tabText);
        }
        for (int n : used)
            EXPECT_FALSE(texts.get(n).empty()) << e.className << " text " << n;
    }
    for (const registry::ProjectFileEntry& f : registry::projectFileRegistry()) {
        if (!f.schema)
            continue;
        EXPECT_EQ(windowsOf[&f].size(), 1u) << f.fileName;
        for (int v : f.variants) {
            const params::VariantInfo* info = params::findVariant(v);
            ASSERT_NE(info, nullptr) << f.fileName << " " << v;
            EXPECT_TRUE(info->tableSteps[0].has_value()) << f.fileName << " " << v;
        }
    }
}

// A window open during a language switch looks exactly like one made after it: every text in
// the new language, every control in place (so each Set_Lang re-texts all that its
// constructor texted).
TEST_F(WindowRegistry, WindowsOpenDuringASwitchLookAsIfMadeAfterIt) {
    const auto& entries = windowRegistry();
    std::vector<std::unique_ptr<ModalWindow>> before;
    for (const WindowEntry& e : entries)
        before.push_back(e.create(*main, ctx));
    for (int t = 0; t < text::kTextCount; ++t)
        ctx.texts.set(t, "T" + std::to_string(t));
    main->Change_Language();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].languageSlots.empty())
            continue;  // fixed texts
        const std::unique_ptr<ModalWindow> after = entries[i].create(*main, ctx);
        EXPECT_EQ(visibleTexts(*before[i]), visibleTexts(*after)) << entries[i].className;
        EXPECT_EQ(before[i]->size(), after->size()) << entries[i].className;
    }
}

}  // namespace
}  // namespace quillon::gui
