/*
 * Draws with a persistent pen and brush by marking the tiles a shape may touch and then letting
 * the picture clip and write its pixels; the marks later tell takechanges where to compare.
 * Layered drawing splits this up: countlayer changes only the per-pixel line counts, and
 * stampunderlayers writes only on tiles already marked, so the marking must come first.
 */
#include "canvas.h"

#include "linepixels.h"

#include <algorithm>
#include <cstddef>

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int width, int height)
{
    // A negative size would become a huge allocation once cast to an unsigned pixel count.
    width = std::max(width, 0);
    height = std::max(height, 0);
    picture_.resize(width, height);
    shown_.resize(width, height);
    marks_.resize(width, height);
    // Lines still counted in are forgotten here, so after a resize they must be counted in afresh,
    // not counted out.
    cover_.resize(width, height);
    ++revision_;
}

void Canvas::resizekeeping(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int oldwidth = this->width(), oldheight = this->height();
    kept_.resize(std::max(kept_.width(), oldwidth), std::max(kept_.height(), oldheight));
    // Must precede the resize, which crops the picture. Shrinking from 100 x 80 to 60 x 80 and
    // back then restores the strip from x = 60 to 100.
    kept_.copyrect(picture_, {0, 0, oldwidth, oldheight});
    resize(width, height);
    // The strips the picture grew by, where they were kept, which the window paints as it paints
    // any new strip.
    const int right = std::min(width, kept_.width()), bottom = std::min(height, kept_.height());
    for (const Rect strip : {Rect{oldwidth, 0, right, bottom}, Rect{0, oldheight, std::min(oldwidth, right), bottom}})
        if (!strip.empty()) {
            picture_.copyrect(kept_, strip);
            shown_.shown(picture_, strip);
        }
}

void Canvas::ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    if (x2 <= x1 || y2 <= y1)
        return;
    marks_.markrect(x1, y1, x2, y2);
    picture_.ellipse(x1, y1, x2, y2, penpixel_, brushpixel_);
}

void Canvas::stamp(std::int64_t x, std::int64_t y, const Stamp& s)
{
    ++revision_;
    markstamp(x, y);
    picture_.stamp(x, y, s, penpixel_, brushpixel_);
}

void Canvas::lineto(TPoint p)
{
    ++revision_;
    marks_.markline(penpos_, p);
    picture_.line(penpos_, p, penpixel_);
    // The undrawn end pixel is the next line's first, so a chain of calls omits only its last
    // pixel.
    penpos_ = p;
}

void Canvas::fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    marks_.markrect(x1, y1, x2, y2);
    picture_.fillrect(x1, y1, x2, y2, brushpixel_);
    if (x1 <= 0 && y1 <= 0 && x2 >= width() && y2 >= height())
        kept_.resize(0, 0);
}

void Canvas::setlayercolours(const LayerColours& colours)
{
    for (int layer = 0; layer < Coverage::layers; ++layer)
        layerpixels_[layer] = topixel(colours[layer]);
}

void Canvas::countlayer(int layer, const TPoint* vertices, int count, int delta)
{
    // Modulo 2^32: a line counted out was counted in, so no layer's count borrows from the next.
    const std::uint32_t step = Coverage::line(layer) * static_cast<std::uint32_t>(delta);
    std::uint32_t* const counts = cover_.counts();
    // With no vertices, count - 1 would tally a line that does not exist.
    if (count > 1)
        cover_.counted(std::int64_t{delta} * (count - 1));
    polylinepixels(vertices, count, width(), height(), [counts, step](std::ptrdiff_t index) { counts[index] += step; });
}

void Canvas::stampunderlayers(std::int64_t x, std::int64_t y, const Stamp& s)
{
    ++revision_;
    picture_.stampcovered(x, y, s, marks_, cover_.counts(), layerpixels_, penpixel_, brushpixel_);
}
