/*
 * Writes a PNG of the main window and of the parameter window for each variant listed by
 * params::variantInfos(), and of re-arranged states of the parameter window. For each variant the
 * windows are built from a new AppContext made from the caller's state, texts and memory, with
 * that variant's code set and marked as given. The State table drives the pictures: unnamed states
 * are applied before the plain parameter picture, then each named state is applied in table order
 * and saved as its own file. A picture that cannot be written is counted and reported on stderr,
 * and the run goes on.
 */
#include "gui/app/variant_screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <cstdio>
#include <functional>

#include "core/params/variants.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/params/UParGen.h"

namespace quillon::gui {

namespace {

// Shows the widget if it is hidden, then lets pending events run so the layout and paint are
// current before grab(). Returns false after printing the native path when the PNG cannot be
// saved.
bool save(QWidget& widget, const QString& dir, const QString& name) {
    if (!widget.isVisible())
        widget.show();
    QApplication::processEvents();
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (widget.grab().save(file))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(QDir::toNativeSeparators(file)));
    return false;
}

// A re-arranged state of a variant's parameter window: what to set before the picture (a
// state without a name sets up the variant's main picture).
struct State {
    // Code of the variant this state belongs to; only that variant's parameter window gets it.
    int variant;
    // Suffix of the picture's file name; nullptr means the state is applied before the variant's
    // plain TFParGen_<code> picture and gets no file of its own.
    const char* name;
    std::function<void(TFParGen&)> set;
};

// Clicks only when the box differs from the wanted state; click() toggles, so an unconditional
// click would invert a box that is already right.
void tick(TFParGen& w, const char* box, bool on) {
    auto* b = w.findChild<QCheckBox*>(QLatin1String(box));
    if (b->isChecked() != on)
        b->click();  // a click re-arranges, as the user's does
}

void select(TFParGen& w, const char* combo, int item) {
    w.findChild<QComboBox*>(QLatin1String(combo))->setCurrentIndex(item);
}

}  // namespace

int takeVariantScreenshots(TFVezavireFirmWare& main, AppContext& ctx, const QString& dir) {
    int failures = 0;
    // The named states of one variant run one after another on the same window, so each starts
    // from the previous one's settings; this is why level1 and level2 tick Version 3 again
    // themselves.
    const std::vector<State> states = {
        {31427, nullptr, [](TFParGen& w) { tick(w, "CB_MQTT_WillFlag", true); }},
        {31427, "nowill", [](TFParGen& w) { tick(w, "CB_MQTT_WillFlag", false); }},
        {31402, "v3", [](TFParGen& w) { tick(w, "CB_SNMP_Agent_Version3", true); }},
        {31402, "level1",
         [](TFParGen& w) {
             tick(w, "CB_SNMP_Agent_Version3", true);
             select(w, "CB_SNMP_Agent_SecurityLevel", 1);
         }},
        {31402, "level2",
         [](TFParGen& w) {
             tick(w, "CB_SNMP_Agent_Version3", true);
             select(w, "CB_SNMP_Agent_SecurityLevel", 2);
         }},
        {31423, "mstp", [](TFParGen& w) { select(w, "CB_BACnet_Slave_Type", 1); }},
    };
    for (const params::VariantInfo& v : params::variantInfos()) {
        // The windows of another variant's build, on the same program folder and texts.
        AppContext other{ctx.state, ctx.texts, ctx.memory};
        other.state.variant = v.code;
        other.variantGiven = true;
        other.keepDesignSize = ctx.keepDesignSize;
        const QString code = QString::number(v.code);
        // The build's own variant is skipped here; only other variants get a
        // TFVezavireFirmWare_<code> picture from this loop.
        if (v.code != ctx.state.variant) {
            // A local main window for that variant, destroyed at the end of this block once its
            // picture is saved.
            TFVezavireFirmWare otherMain(other);
            failures += !save(otherMain, dir, QStringLiteral("TFVezavireFirmWare_") + code);
        }
        // Parented to the real main window, with the panel order of v.code, so the window lays out
        // as that variant's build would.
        TFParGen params(other, params::Order_TAB_Panels(v.code, other.texts), &main);
        params.show();
        for (const State& s : states)
            if (s.variant == v.code && !s.name)
                s.set(params);
        // The build's own variant has its picture from the window registry.
        if (v.code != ctx.state.variant)
            failures += !save(params, dir, QStringLiteral("TFParGen_") + code);
        for (const State& s : states) {
            if (s.variant != v.code || !s.name)
                continue;
            // The window is shown again before each state's changes, so they act on a visible
            // window.
            if (!params.isVisible())
                params.show();
            s.set(params);
            failures += !save(params, dir,
                              QStringLiteral("TFParGen_%1_%2").arg(code, QLatin1String(s.name)));
        }
        // Hidden before the next variant's window is made; the window itself is destroyed at the
        // end of the iteration.
        params.hide();
    }
    return failures;
}

}  // namespace quillon::gui
