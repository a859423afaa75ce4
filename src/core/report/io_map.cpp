/*
 * Turns a gateway's input and output areas into a picture made of plain rectangles and texts, and
 * writes that picture as SVG. drawIoMap lays out two lanes, Input above Output. Each lane gets a
 * label, a white bar, one rectangle per range scaled to the area's size, the row number where it
 * fits, a mark at the bar's end when a range overruns, an outline, and the "used / size" text.
 * mapSvg then emits every rectangle and then every text in list order, so later shapes paint over
 * earlier ones.
 */
#include "core/report/io_map.h"

#include <algorithm>
#include <cstdio>

#include "core/report/html_text.h"

namespace quillon::report {

namespace {

constexpr double kLabelWidth = 60;
constexpr double kTotalWidth = 96;
constexpr double kLaneHeight = 22;
constexpr double kLaneGap = 8;
constexpr double kMargin = 4;
constexpr double kFontSize = 11;
constexpr double kSmallFontSize = 9;

constexpr Rgb kRange{120, 170, 215};
constexpr Rgb kWarning{235, 120, 40};
constexpr Rgb kText{34, 34, 34};

// Scales each channel by 100/factor in integer arithmetic, so a factor above 100 darkens; for
// example, kWarning's 235 with factor 140 becomes 167.
Rgb darker(Rgb c, int factor) {
    return {static_cast<std::uint8_t>(c.r * 100 / factor),
            static_cast<std::uint8_t>(c.g * 100 / factor),
            static_cast<std::uint8_t>(c.b * 100 / factor)};
}

// Prints with two decimals, then strips trailing zeros and a bare point, so 12.50 gives "12.5" and
// 600.00 gives "600". Because "%.2f" always writes a point, the stripping never reaches zeros in
// the integer part.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string rgb(Rgb c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

}  // namespace

std::int64_t usedBytes(const eip::IoArea& area) {
    std::int64_t n = 0;
    for (const auto& r : area.ranges)
        n += r.count;
    return n;
}

MapPicture drawIoMap(const eip::IoAreas& areas, double width) {
    MapPicture p;
    p.width = width;
    // Two margins, two lanes and the gap between them: 8 + 44 + 8 = 60 pixels.
    p.height = 2 * kMargin + 2 * kLaneHeight + kLaneGap;
    const char* labels[2] = {"Input", "Output"};
    // The bar takes what the label and total columns leave: 444 pixels at the default width of
    // 600. It never drops below 10 pixels, however narrow the picture.
    const double barWidth = std::max(10.0, width - kLabelWidth - kTotalWidth);
    for (int lane = 0; lane < 2; ++lane) {
        const eip::IoArea& a = lane == 0 ? areas.input : areas.output;
        const double top = kMargin + lane * (kLaneHeight + kLaneGap);
        // A zero-sized area is treated as one byte, so the scaling below never divides by zero.
        const double size = static_cast<double>(std::max<std::int64_t>(a.size, 1));
        p.texts.push_back({0, top, kLabelWidth - 6, kLaneHeight, labels[lane], MapAlign::Right,
                           kFontSize, kText});
        p.rects.push_back({kLabelWidth, top, barWidth, kLaneHeight, {255, 255, 255}, 1, false, {}});
        bool overrun = false;
        for (const auto& r : a.ranges) {
            // Starts and ends are clamped to the area size, so an overrunning range stops at the
            // bar's end. For example, start 10 in a 100-byte area on a 444-pixel bar gives x0 = 60
            // + 44.4 = 104.4.
            const double x0 = kLabelWidth + barWidth * std::min<double>(r.start, size) / size;
            const double x1 = kLabelWidth + barWidth * std::min<double>(r.end(), size) / size;
            // A range of zero or few bytes is still drawn 2 pixels wide.
            const double w = std::max(x1 - x0, 2.0);
            const Rgb fill = r.warning() ? kWarning : kRange;
            // Translucent where rows overlap, so the shared bytes show darker.
            p.rects.push_back({x0, top, w, kLaneHeight, fill, r.overlapsWith.empty() ? 1.0 : 0.67,
                               true, darker(fill, 140)});
            const std::string text = std::to_string(r.row);
            // Estimates the label's width at 0.62 of the font size per character plus 2 pixels; a
            // two-digit row needs 13.16 pixels.
            if (text.size() * kSmallFontSize * 0.62 + 2 <= w)
                p.texts.push_back(
                    {x0, top, w, kLaneHeight, text, MapAlign::Center, kSmallFontSize, {0, 0, 0}});
            overrun = overrun || r.overruns;
        }
        // A 4-pixel mark drawn inside the bar's right end, added after the ranges so it paints
        // over them.
        if (overrun)
            p.rects.push_back({kLabelWidth + barWidth - 4,
                               top,
                               4,
                               kLaneHeight,
                               darker(kWarning, 130),
                               1,
                               false,
                               {}});
        // Opacity 0 makes this an outline only, and it comes last among the lane's rectangles so
        // it frames the ranges.
        p.rects.push_back({kLabelWidth, top, barWidth, kLaneHeight, {}, 0, true, {160, 160, 160}});
        p.texts.push_back({kLabelWidth + barWidth + 6, top, kTotalWidth - 6, kLaneHeight,
                           std::to_string(usedBytes(a)) + " / " + std::to_string(a.size),
                           MapAlign::Left, kFontSize,
                           a.hasWarning() ? darker(kWarning, 150) : kText});
    }
    return p;
}

std::string mapSvg(const MapPicture& picture) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(picture.width) +
                    "\" height=\"" + number(picture.height) + "\" viewBox=\"0 0 " +
                    number(picture.width) + " " + number(picture.height) +
                    "\" font-family=\"DejaVu Sans, Arial, sans-serif\" role=\"img\" "
                    "aria-label=\"Input and output areas\">";
    for (const MapRect& r : picture.rects) {
        s += "<rect x=\"" + number(r.x) + "\" y=\"" + number(r.y) + "\" width=\"" + number(r.w) +
             "\" height=\"" + number(r.h) + "\"";
        // A rectangle with opacity 0 gets fill "none"; an attribute is written only for opacities
        // between 0 and 1.
        if (r.fillOpacity > 0) {
            s += " fill=\"" + rgb(r.fill) + "\"";
            if (r.fillOpacity < 1)
                s += " fill-opacity=\"" + number(r.fillOpacity) + "\"";
        } else {
            s += " fill=\"none\"";
        }
        if (r.stroked)
            s += " stroke=\"" + rgb(r.stroke) + "\" stroke-width=\"1\"";
        s += "/>";
    }
    for (const MapText& t : picture.texts) {
        double x = t.x;
        const char* anchor = "start";
        if (t.align == MapAlign::Center) {
            x = t.x + t.w / 2;
            anchor = "middle";
        } else if (t.align == MapAlign::Right) {
            x = t.x + t.w;
            anchor = "end";
        }
        // The box's vertical middle together with a central baseline puts the line in the middle
        // of its box.
        s += "<text x=\"" + number(x) + "\" y=\"" + number(t.y + t.h / 2) +
             "\" dominant-baseline=\"central\" text-anchor=\"" + anchor + "\" font-size=\"" +
             number(t.size) + "\" fill=\"" + rgb(t.color) + "\">" + escapeHtml(t.text) + "</text>";
    }
    s += "</svg>";
    return s;
}

}  // namespace quillon::report
