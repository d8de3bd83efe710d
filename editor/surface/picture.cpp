#include "picture.h"

#include "countpixels.h"
#include "extended.h"
#include "lineaxes.h"
#include "linepixels.h"
#include "linesteps.h"
#include "stamppixels.h"
#include "x87precision.h"

#include <algorithm>
#include <type_traits>

// Iterators, not element addresses: a 0-wide image has rows but no pixel to point at.
void Picture::resize(int width, int height)
{
    std::vector<Pixel> resized(static_cast<std::size_t>(width) * height, topixel(clWhite));
    for (int y = 0; y < std::min(height, height_); ++y)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, std::min(width, width_),
                    resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels_.swap(resized);
    width_ = width;
    height_ = height;
}

void Picture::copyrect(const Picture& from, const Rect& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        std::copy_n(from.pixels_.begin() + static_cast<std::ptrdiff_t>(y) * from.width_ + r.left, r.right - r.left,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + r.left);
}

void Picture::ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pixel pen, Pixel brush)
{
    const ExtendedPrecision precision;
    const extended w = x2 - x1, h = y2 - y1;
    // A pixel belongs to the ellipse when its centre does; measured in doubled coordinates
    // so that centres stay integral.
    auto inside = [&](std::int64_t x, std::int64_t y) {
        if (x < x1 || x >= x2 || y < y1 || y >= y2)
            return false;
        const extended ex = extended(2 * x + 1 - (x1 + x2)) / w, ey = extended(2 * y + 1 - (y1 + y2)) / h;
        return ex * ex + ey * ey <= 1;
    };
    const std::int64_t left = std::max<std::int64_t>(x1, 0), right = std::min<std::int64_t>(x2, width_);
    const std::int64_t top = std::max<std::int64_t>(y1, 0), bottom = std::min<std::int64_t>(y2, height_);
    for (std::int64_t y = top; y < bottom; ++y)
        for (std::int64_t x = left; x < right; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            set(x, y, edge ? pen : brush);
        }
}

void Picture::fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pixel brush)
{
    for (std::int64_t y = std::max<std::int64_t>(y1, 0); y < std::min<std::int64_t>(y2, height_); ++y)
        for (std::int64_t x = std::max<std::int64_t>(x1, 0); x < std::min<std::int64_t>(x2, width_); ++x)
            set(x, y, brush);
}

// With both ends on the image every pixel between is on it too: nothing to clip. A drag draws
// the same smooth curves move after move, so a branch on the carry is well predicted; it measured
// faster than a branch-free carry, two interleaved chains of steps or a fixed-point closed form.
// After major steps the minor offset is exactly minor, so the pixel ends at the line's end.
Pixel* Picture::lineonimage(Pixel* pixel, TPoint from, TPoint to, Pixel pen)
{
    const LineAxes<int> axes(from, to);
    const std::ptrdiff_t stepa = axes.stepa(std::ptrdiff_t{width_}), stepb = axes.stepb(std::ptrdiff_t{width_});
    LineSteps<int>(axes.major, axes.minor).run(axes.major, [&] { *pixel = pen; }, [&](bool carry) {
        pixel += stepa + (carry ? stepb : 0);
    });
    return pixel;
}

// A sampled curve is mostly steps to a neighbouring pixel, which draw their first pixel only;
// the loop keeps to those, and lines that need clipping go to line(), out of line. A line that
// starts where the last one ended takes its first pixel from it, not from its coordinates.
void Picture::polyline(const TPoint* vertices, int count, Pixel pen)
{
    Pixel* const pixels = pixels_.data();
    // The pixel of the line's first vertex, when the line before ended there.
    Pixel* at = nullptr;
    for (int i = 1; i < count; ++i) {
        const TPoint from = vertices[i - 1], to = vertices[i];
        if (!onimage(from) || !onimage(to)) {
            line(from, to, pen);
            at = nullptr;
            continue;
        }
        const int dx = to.X - from.X, dy = to.Y - from.Y;
        if (static_cast<unsigned>(dx + 1) <= 2 && static_cast<unsigned>(dy + 1) <= 2) {
            if (dx != 0 || dy != 0)
                pixels[static_cast<std::ptrdiff_t>(from.Y) * width_ + from.X] = pen;
            at = nullptr;
            continue;
        }
        if (!at)
            at = pixels + static_cast<std::ptrdiff_t>(from.Y) * width_ + from.X;
        at = lineonimage(at, from, to, pen);
    }
}

[[gnu::noinline]] void Picture::line(TPoint from, TPoint to, Pixel pen)
{
    Pixel* const pixels = pixels_.data();
    if (onimage(from) && onimage(to)) {
        lineonimage(pixels + static_cast<std::ptrdiff_t>(from.Y) * width_ + from.X, from, to, pen);
        return;
    }
    clippedpixels(from, to, width_, height_, [pixels, pen](std::ptrdiff_t index) { pixels[index] = pen; });
}

void Picture::stamp(std::int64_t x, std::int64_t y, const Stamp& s, Pixel pen, Pixel brush)
{
    Pixel* const pixels = pixels_.data();
    stamppixels(width_, height_, x, y, s, [](int, int) { return true; }, [pixels, pen, brush](std::size_t index, Ink ink) {
        pixels[index] = ink == Ink::pen ? pen : brush;
    });
}

void Picture::drawlayer(int layer, const TPoint* vertices, int count, std::uint32_t* counts, const LayerPixels& colours)
{
    const CountPixels layers(colours, 0);
    Pixel* const pixels = pixels_.data();
    // A loop for each layer: only the layers above it can hold the pixel's colour.
    auto draw = [&](auto least) {
        constexpr std::uint32_t step = Coverage::line(decltype(least)::value);
        polylinepixels(vertices, count, width_, height_, [layers, counts, pixels](std::ptrdiff_t index) {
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

void Picture::undrawlayer(int layer, const TPoint* vertices, int count, std::uint32_t* counts, const LayerPixels& colours,
                          Pixel none)
{
    const CountPixels layers(colours, none);
    const std::uint32_t step = Coverage::line(layer);
    Pixel* const pixels = pixels_.data();
    polylinepixels(vertices, count, width_, height_, [layers, step, counts, pixels](std::ptrdiff_t index) {
        pixels[index] = layers.of(counts[index] -= step);
    });
}

void Picture::drawcovered(const TPoint* vertices, int count, const std::uint32_t* counts, const LayerPixels& colours,
                          Pixel none)
{
    const CountPixels layers(colours, none);
    Pixel* const pixels = pixels_.data();
    polylinepixels(vertices, count, width_, height_, [layers, counts, pixels](std::ptrdiff_t index) {
        pixels[index] = layers.of(counts[index]);
    });
}
