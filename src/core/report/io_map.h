#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/eip/io_areas.h"

namespace quillon::report {

// The picture of the gateway's input and output areas that the scan-list window shows, as
// plain shapes in pixels: the report writes it as SVG, the PDF writer paints the same shapes.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct MapRect {
    double x = 0, y = 0, w = 0, h = 0;
    Rgb fill;
    double fillOpacity = 1;  // 0: outline only
    bool stroked = false;
    Rgb stroke;
};

enum class MapAlign { Left, Center, Right };

// A one-line text centred vertically in its box.
struct MapText {
    double x = 0, y = 0, w = 0, h = 0;
    std::string text;
    MapAlign align = MapAlign::Left;
    double size = 11;  // pixels
    Rgb color;
};

// Drawn in order: every rectangle, then every text.
struct MapPicture {
    double width = 0, height = 0;
    std::vector<MapRect> rects;
    std::vector<MapText> texts;
};

// One bar per area ("Input", "Output") with the enabled rows' ranges labelled with their row
// numbers where the number fits, ranges that overlap or overrun in the warning colour, a mark
// on the bar's end when a range runs past it, and "used / size" after each bar.
MapPicture drawIoMap(const eip::IoAreas& areas, double width = 600);

// The picture as an SVG element (texts escaped), to be placed in an HTML page.
std::string mapSvg(const MapPicture& picture);

// Bytes given to rows in an area (overlapping bytes counted once per row).
std::int64_t usedBytes(const eip::IoArea& area);

}  // namespace quillon::report
