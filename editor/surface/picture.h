#pragma once

#include "countpixels.h"
#include "coverage.h"
#include "drawwithinmarks.h"
#include "onimage.h"
#include "pixel.h"
#include "rect.h"
#include "stamp.h"
#include "tpoint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels of a width x height picture and their rasterising, in the pixels given; nothing else
// writes them. Everything is clipped to the image; any 32-bit coordinates are safe. Lines and
// ellipses are rasterised deterministically, so drawing a figure again in white erases exactly the
// pixels it drew.
class Picture {
public:
    // Keeps the pixels both sizes share; the rest is white.
    void resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row after row, width() pixels a row.
    const Pixel* data() const { return pixels_.data(); }
    Pixel at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool onimage(TPoint p) const { return ::onimage(p, width_, height_); }

    // Lines from vertex to vertex; the last vertex's own pixel is not drawn.
    void polyline(const TPoint* vertices, int count, Pixel pen);
    // The end pixel is not drawn.
    void line(TPoint from, TPoint to, Pixel pen);
    // Inscribed in the rectangle without its right column and bottom row.
    void ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pixel pen, Pixel brush);
    void fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pixel brush);
    // The stamp with its top left corner at (x, y).
    void stamp(std::int64_t x, std::int64_t y, const Stamp& s, Pixel pen, Pixel brush);
    // The pixels of the rectangle, which lies on both pictures, from the same places of another.
    void copyrect(const Picture& from, const Rect& r);
    // count pixels from the first on (counting row after row), from a picture of the same size.
    void copypixels(const Picture& from, std::size_t first, int count)
    {
        std::copy_n(from.pixels_.data() + first, count, pixels_.data() + first);
    }

    // A drawing in layers, on the counts of a Coverage of the picture's size, at the pixels
    // polyline writes: drawlayer counts the polyline's lines of the layer in, undrawlayer counts
    // them out and drawcovered counts nothing; each draws those pixels in the colour of the highest
    // layer their counts then hold, or in none where they hold no line. stampcovered draws the
    // stamp so on marked tiles only, in its pen and brush where no line is.
    using LayerPixels = Pixel[Coverage::layers];
    void drawlayer(int layer, const TPoint* vertices, int count, std::uint32_t* counts, const LayerPixels& colours);
    void undrawlayer(int layer, const TPoint* vertices, int count, std::uint32_t* counts, const LayerPixels& colours,
                     Pixel none);
    void drawcovered(const TPoint* vertices, int count, const std::uint32_t* counts, const LayerPixels& colours,
                     Pixel none);
    // Inline, into the canvas's call: a move stamps every point's marker.
    void stampcovered(std::int64_t x, std::int64_t y, const Stamp& s, const TileMarks& marks,
                      const std::uint32_t* counts, const LayerPixels& colours, Pixel pen, Pixel brush)
    {
        const CountPixels onpen(colours, pen), onbrush(colours, brush);
        Pixel* const pixels = pixels_.data();
        stampwithinmarks(marks, width_, height_, x, y, s, [&](std::size_t index, Ink ink) {
            pixels[index] = (ink == Ink::pen ? onpen : onbrush).of(counts[index]);
        });
    }

private:
    // A line with both ends on the image; gives the end pixel, where its last step leads from the
    // first pixel given. Inlined into the polyline, whose lines are short: a drag draws thousands
    // a move, and the call measured a tenth of the time. Used in picture.cpp only.
    [[gnu::always_inline]] inline Pixel* lineonimage(Pixel* pixel, TPoint from, TPoint to, Pixel pen);
    void set(std::int64_t x, std::int64_t y, Pixel p)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};
