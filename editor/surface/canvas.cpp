#include "canvas.h"

#include "drawwithinmarks.h"
#include "linepixels.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    picture_.resize(width, height);
    shown_.resize(width, height);
    marks_.resize(width, height);
    cover_.resize(width, height);
    ++revision_;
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
    picture_.stamp(x, y, s, penpixel_, brushpixel_, [](int, int) { return true; });
}

void Canvas::lineto(TPoint p)
{
    ++revision_;
    marks_.markline(penpos_, p);
    picture_.line(penpos_, p, penpixel_);
    penpos_ = p;
}

void Canvas::fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    marks_.markrect(x1, y1, x2, y2);
    picture_.fillrect(x1, y1, x2, y2, brushpixel_);
}

namespace {

// The pixel of each count: the colour of its highest layer, or none for a count of none. Without
// a branch, as neighbouring pixels' layers alternate; by value into each loop, which keeps it in
// registers.
struct LayerPixels {
    Pixel colour[Coverage::layers + 1];  // none first

    LayerPixels(const Pixel (&layers)[Coverage::layers], Pixel none) : colour{none, layers[0], layers[1], layers[2]} {}
    Pixel of(std::uint32_t count) const { return from<-1>(count); }
    // Of a count known to hold a line of layer least or of one above: only those above it decide.
    template <int least>
    Pixel from(std::uint32_t count) const
    {
        static_assert(Coverage::layers == 3);
        int top = least + 1;
        if constexpr (least < 2)
            top += count >= Coverage::line(2);
        if constexpr (least < 1)
            top += count >= Coverage::line(1);
        if constexpr (least < 0)
            top += count != 0;
        return colour[top];
    }
};

template <class Plot>
void polylinepixels(const TPoint* vertices, int count, int width, int height, Plot plot)
{
    for (int i = 1; i < count; ++i)
        linepixels(vertices[i - 1], vertices[i], width, height, plot);
}

} // namespace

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
    polylinepixels(vertices, count, width(), height(), [counts, step](std::ptrdiff_t index) { counts[index] += step; });
}

void Canvas::drawlayer(int layer, const TPoint* vertices, int count)
{
    ++revision_;
    const LayerPixels layers(layerpixels_, 0);
    std::uint32_t* const counts = cover_.counts();
    Pixel* const pixels = picture_.data();
    // A loop for each layer: only the layers above it can hold the pixel's colour.
    auto draw = [&](auto least) {
        constexpr std::uint32_t step = Coverage::line(decltype(least)::value);
        polylinepixels(vertices, count, width(), height(), [layers, counts, pixels](std::ptrdiff_t index) {
            pixels[index] = layers.from<decltype(least)::value>(counts[index] += step);
        });
    };
    static_assert(Coverage::layers == 3);
    if (layer == 0)
        draw(std::integral_constant<int, 0>());
    else if (layer == 1)
        draw(std::integral_constant<int, 1>());
    else
        draw(std::integral_constant<int, 2>());
}

void Canvas::undrawlayer(int layer, const TPoint* vertices, int count)
{
    ++revision_;
    const LayerPixels layers(layerpixels_, penpixel_);
    const std::uint32_t step = Coverage::line(layer);
    std::uint32_t* const counts = cover_.counts();
    Pixel* const pixels = picture_.data();
    polylinepixels(vertices, count, width(), height(), [layers, step, counts, pixels](std::ptrdiff_t index) {
        pixels[index] = layers.of(counts[index] -= step);
    });
}

void Canvas::drawcovered(const TPoint* vertices, int count)
{
    ++revision_;
    const LayerPixels layers(layerpixels_, penpixel_);
    const std::uint32_t* const counts = cover_.counts();
    Pixel* const pixels = picture_.data();
    polylinepixels(vertices, count, width(), height(), [layers, counts, pixels](std::ptrdiff_t index) {
        pixels[index] = layers.of(counts[index]);
    });
}

void Canvas::stampunderlayers(std::int64_t x, std::int64_t y, const Stamp& s)
{
    ++revision_;
    const LayerPixels pen(layerpixels_, penpixel_), brush(layerpixels_, brushpixel_);
    const std::uint32_t* const counts = cover_.counts();
    Pixel* const pixels = picture_.data();
    stampwithinmarks(marks_, width(), height(), x, y, s, [&](std::size_t index, Ink ink) {
        pixels[index] = (ink == Ink::pen ? pen : brush).of(counts[index]);
    });
}
