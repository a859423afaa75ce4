/*
 * Renders a ConfigReport to PDF bytes in memory and writes them to the file atomically. The
 * report's HTML is laid out by a QTextDocument whose paint device is the PDF writer. placeMap
 * swaps the map placeholder image for a custom text object, which MapObject draws from the core's
 * rectangles and labels as vector shapes. Each page is drawn by shifting the document up by whole
 * page heights, then adding a footer with the title and the page count. writePdfReportHeadless
 * supplies an offscreen QGuiApplication when none exists.
 */
#include "report_pdf/report_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <cstdlib>
#include <memory>

#include "core/common/xml_file.h"

namespace quillon::report {

namespace {

// Custom object types start at QTextFormat::UserObject; this value links the inserted character
// format to MapObject.
constexpr int kMapObjectType = QTextFormat::UserObject + 1;
// Sizes in the core's picture are pixels of a 96 dpi screen.
constexpr qreal kPictureDpi = 96.0;
// A letter spacing too small to see: with one, the text shaper forms no ligatures, so the
// PDF's text reads back (searched, copied, pdftotext) as the letters written.
constexpr qreal kNoLigatureSpacing = 0.02;

// alpha is a fraction from 0 to 1.
QColor color(Rgb c, qreal alpha = 1) {
    QColor q(c.r, c.g, c.b);
    q.setAlphaF(static_cast<float>(alpha));
    return q;
}

// Paints the core's map picture where the page has its placeholder.
class MapObject final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    explicit MapObject(const MapPicture& picture) : m_picture(picture) {}

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat&) override {
        const QPaintDevice* dev = doc->documentLayout()->paintDevice();
        // At the writer's 300 dpi the scale is 300/96 = 3.125, so a 200x100 picture becomes
        // 625x312.5 device units.
        const qreal scale = dev ? dev->logicalDpiX() / kPictureDpi : 1.0;
        return {m_picture.width * scale, m_picture.height * scale};
    }

    void drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        // A zero or negative picture size would divide by zero in the scale below, so nothing is
        // drawn.
        if (m_picture.width <= 0 || m_picture.height <= 0)
            return;
        p->save();
        p->translate(rect.topLeft());
        // Maps picture pixels onto the rect given by the layout, so pens, shapes and fonts scale
        // with it.
        p->scale(rect.width() / m_picture.width, rect.height() / m_picture.height);
        for (const MapRect& r : m_picture.rects) {
            p->setPen(r.stroked ? QPen(color(r.stroke), 1) : QPen(Qt::NoPen));
            p->setBrush(r.fillOpacity > 0 ? QBrush(color(r.fill, r.fillOpacity))
                                          : QBrush(Qt::NoBrush));
            p->drawRect(QRectF(r.x, r.y, r.w, r.h));
        }
        for (const MapText& t : m_picture.texts) {
            QFont f(QStringLiteral("DejaVu Sans"));
            // Rounds the size to the nearest whole pixel, with at least 1: 9.4 gives 9, and 0.3
            // gives 1.
            f.setPixelSize(std::max(1, static_cast<int>(t.size + 0.5)));
            f.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatureSpacing);
            p->setFont(f);
            p->setPen(color(t.color));
            // Any alignment other than Center or Right falls back to left.
            const Qt::Alignment h = t.align == MapAlign::Center  ? Qt::AlignHCenter
                                    : t.align == MapAlign::Right ? Qt::AlignRight
                                                                 : Qt::AlignLeft;
            p->drawText(QRectF(t.x, t.y, t.w, t.h), h | Qt::AlignVCenter,
                        QString::fromStdString(t.text));
        }
        p->restore();
    }

  private:
    MapPicture m_picture;
};

// Puts the map object where the page has its placeholder image.
void placeMap(QTextDocument& doc) {
    // Only the first image carrying this name is replaced.
    const QString name = QLatin1String(kMapPlaceholder);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat() || f.charFormat().toImageFormat().name() != name)
                continue;
            QTextCursor c(&doc);
            c.setPosition(f.position());
            // Selects the whole image fragment, so insertText replaces it with one
            // object-replacement character of the map type.
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setObjectType(kMapObjectType);
            c.insertText(QString(QChar::ObjectReplacementCharacter), format);
            // Returns at once because the insertion has changed the blocks being iterated.
            return;
        }
    }
}

}  // namespace

common::Result<std::filesystem::path> writePdfReport(const std::filesystem::path& path,
                                                     const ConfigReport& report) {
    // The writer and painter finish the PDF as they are destroyed at the inner closing brace, so
    // the check below sees the complete output in bytes.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 15, 15, 12), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Quillon"));

        // Laid out on the writer itself, so lengths scale to its resolution.
        QTextDocument doc;
        // Set before setHtml and setPageSize, so the layout and intrinsicSize use the writer's
        // metrics.
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        MapObject map(report.map);
        doc.documentLayout()->registerHandler(kMapObjectType, &map);
        doc.setHtml(QString::fromStdString(report.html));
        placeMap(doc);
        // Merging adds the letter spacing to every character and keeps its other formatting.
        QTextCursor all(&doc);
        all.select(QTextCursor::Document);
        QTextCharFormat spacing;
        spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        spacing.setFontLetterSpacing(kNoLigatureSpacing);
        all.mergeCharFormat(spacing);
        // The title comes from the HTML's title element, and it is empty when the page has none.
        const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        writer.setTitle(title);

        // Pages of the writer's printable area, less a footer line: the title and the page.
        QFont footerFont(QStringLiteral("DejaVu Sans"), 7);
        footerFont.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatureSpacing);
        // Each page gives up a strip two footer lines high; the footer text sits in the strip's
        // lower half.
        const qreal footer = QFontMetricsF(footerFont, &writer).height() * 2;
        const QSizeF page(writer.width(), writer.height() - footer);
        doc.setPageSize(page);
        const int pages = doc.pageCount();
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            // Example: with a page height of 3000, page 2 (i=1) shows document y 3000..6000 moved
            // up to 0..3000.
            painter.translate(0, -i * page.height());
            doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
            painter.restore();
            painter.setFont(footerFont);
            painter.setPen(QColor(85, 85, 85));
            const QRectF line(0, writer.height() - footer / 2, writer.width(), footer / 2);
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, title);
            painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
        }
    }
    // An empty buffer is reported as an error instead of being written as an empty file.
    if (bytes.isEmpty())
        return common::Error{path.string() + ": the PDF writer produced nothing"};
    // A set Status carries the write error, and it is returned in place of the path.
    if (const common::Status st = common::writeFileAtomically(
            path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return *st;
    return path;
}

common::Result<std::filesystem::path> writePdfReportHeadless(const std::filesystem::path& path,
                                                             const ConfigReport& report) {
    // An existing application is reused, since only one QGuiApplication can exist in a process.
    if (QGuiApplication::instance())
        return writePdfReport(path, report);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static storage keeps argc's target strings valid for the application's whole lifetime.
    static char program[] = "quillon-cli";
    static char* argv[] = {program, nullptr};
    int argc = 1;
    // The application exists only for this call.
    QGuiApplication app(argc, argv);
    return writePdfReport(path, report);
}

}  // namespace quillon::report

#include "report_pdf.moc"
