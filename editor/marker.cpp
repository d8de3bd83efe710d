#include "marker.h"

#include "stamp.h"

#include <cstdint>

namespace {

// The ellipse in a 4x4 rectangle, read back from a canvas: an ellipse's pixels move with its
// rectangle, and clipping only drops some, so the stamp draws exactly what the ellipse would.
Stamp markerstamp()
{
    constexpr TColor pen = 1, brush = 2;
    Canvas c(stampsize, stampsize);
    c.setpencolor(pen);
    c.setbrushcolor(brush);
    c.ellipse(0, 0, stampsize, stampsize);
    Stamp s{};
    for (int y = 0; y < stampsize; ++y)
        for (int x = 0; x < stampsize; ++x)
            s[y][x] = c.pixel(x, y) == pen ? Ink::pen : c.pixel(x, y) == brush ? Ink::brush : Ink::none;
    return s;
}

const Stamp& markerink()
{
    static const Stamp s = markerstamp();
    return s;
}

} // namespace

void marker(Canvas& c, TPoint p) { c.stamp(std::int64_t{p.X} - 2, std::int64_t{p.Y} - 2, markerink()); }
void markerunderlayers(Canvas& c, TPoint p) { c.stampunderlayers(std::int64_t{p.X} - 2, std::int64_t{p.Y} - 2, markerink()); }
void markmarker(Canvas& c, TPoint p) { c.markstamp(std::int64_t{p.X} - 2, std::int64_t{p.Y} - 2); }
