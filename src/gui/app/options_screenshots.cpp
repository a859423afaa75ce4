#include "gui/app/options_screenshots.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <fstream>
#include <vector>

namespace quillon::gui {

namespace {

struct SampleLanguage {
    const char* name;
    std::vector<QColor> stripes;  // vertical stripes; empty: no picture of its own
};

}  // namespace

// Writes sample language files and 48×48 BMP flag pictures into a language folder. Each sample
// gets a one-line .lng file. Samples with stripe colours also get a flag painted from those
// colours. A grey DefaultFlag.bmp with a question mark is written last for the languages without a
// flag.
void writeSampleLanguages(const std::filesystem::path& dirLanguage) {
    std::error_code ec;
    // The error is ignored; if the folder cannot be made, the later file writes fail without
    // notice as well.
    std::filesystem::create_directories(dirLanguage, ec);
    const std::vector<SampleLanguage> samples = {
        {"Deutsch", {QColor(20, 20, 20), QColor(220, 0, 0), QColor(255, 206, 0)}},
        {"English", {}},
        {"Espanol", {QColor(198, 11, 30), QColor(255, 196, 0), QColor(198, 11, 30)}},
        {"Francais", {QColor(0, 85, 164), Qt::white, QColor(239, 65, 53)}},
        {"Italiano", {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}},
        {"Nederlands", {QColor(174, 28, 40), Qt::white, QColor(33, 70, 139)}},
        {"Polski", {Qt::white, QColor(220, 20, 60)}},
    };
    const QDir dir(QString::fromStdString(dirLanguage.string()));
    for (const SampleLanguage& s : samples) {
        // The .lng file holds only STR0, set to the language's name; English gets one too, though
        // it has no picture.
        std::ofstream(dirLanguage / (std::string(s.name) + ".lng")) << "STR0 = " << s.name << "\n";
        if (s.stripes.empty())
            continue;
        QImage img(48, 48, QImage::Format_RGB32);
        QPainter p(&img);
        const int n = static_cast<int>(s.stripes.size());
        for (int i = 0; i < n; ++i) {
            // Two colours are drawn one above the other, three side by side.
            const QRect r =
                n == 2 ? QRect(0, i * 48 / n, 48, 48 / n) : QRect(i * 48 / n, 0, 48 / n + 1, 48);
            p.fillRect(r, s.stripes[static_cast<std::size_t>(i)]);
        }
        p.end();
        img.save(dir.filePath(QLatin1String(s.name) + QStringLiteral(".bmp")), "BMP");
    }
    // The picture of every language without its own.
    QImage def(48, 48, QImage::Format_RGB32);
    def.fill(QColor(200, 200, 200));
    QPainter p(&def);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(0, 0, 47, 47);
    p.drawText(def.rect(), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    def.save(dir.filePath(QStringLiteral("DefaultFlag.bmp")), "BMP");
}

}  // namespace quillon::gui
