#pragma once
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "core/eip/io_areas.h"
#include "core/text/text_table.h"

namespace quillon::gui {

// A small picture of the gateway's input and output areas (1438 bytes each): one bar per
// area with the byte ranges of the enabled rows, labelled with their row numbers. Ranges that
// overlap another row's or run past the end of the area are drawn in a warning colour; the
// tool tip over a range names its rows and bytes. Its words are
// texts::Input..texts::AreaOfBytesGivenTo of texts, read when drawn, so a language switch reaches
// them.
class IoAreaView final : public QWidget {
    Q_OBJECT
  public:
    explicit IoAreaView(const text::TextTable& texts, QWidget* parent = nullptr);

    void setAreas(const eip::IoAreas& areas);
    const eip::IoAreas& areas() const { return m_areas; }

    // The tool tip text at a point of the widget (empty outside the bars).
    QString toolTipAt(const QPointF& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static inline const QColor kRange{120, 170, 215};
    static inline const QColor kWarning{235, 120, 40};

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QRectF barRect(int lane) const;
    QRectF rangeRect(int lane, const eip::IoArea& area, const eip::IoRange& r) const;
    const eip::IoArea& area(int lane) const { return lane == 0 ? m_areas.input : m_areas.output; }
    QString text(int index) const { return QString::fromStdString(m_texts.get(index)); }
    QString laneName(int lane) const;

    const text::TextTable& m_texts;
    eip::IoAreas m_areas;
};

}  // namespace quillon::gui
