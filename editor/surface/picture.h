#pragma once

#include "linepixels.h"
#include "onimage.h"
#include "pixel.h"
#include "stamp.h"
#include "tpoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels of a width x height picture and their rasterising, in the pixels given. Everything is
// clipped to the image; any 32-bit coordinates are safe. Lines and ellipses are rasterised
// deterministically, so drawing a figure again in white erases exactly the pixels it drew.
class Picture {
public:
    // Keeps the pixels both sizes share; the rest is white.
    void resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row after row, width() pixels a row.
    const Pixel* data() const { return pixels_.data(); }
    Pixel* data() { return pixels_.data(); }
    Pixel at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool onimage(TPoint p) const { return ::onimage(p, width_, height_); }

    // Lines from vertex to vertex; the last vertex's own pixel is not drawn.
    void polyline(const TPoint* vertices, int count, Pixel pen);
    // The end pixel is not drawn.
    void line(TPoint from, TPoint to, Pixel pen);
    // Only where keep(x, y) allows, for a line with an end off the image.
    template <class Keep>
    void clippedline(TPoint from, TPoint to, Pixel pen, Keep keep);
    // Inscribed in the rectangle without its right column and bottom row.
    void ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pixel pen, Pixel brush);
    void fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pixel brush);
    // The stamp with its top left corner at (x, y), where keep(x, y) allows.
    template <class Keep>
    void stamp(std::int64_t x, std::int64_t y, const Stamp& s, Pixel pen, Pixel brush, Keep keep);

private:
    // A line with both ends on the image, from its first pixel by (dx, dy); gives the end pixel,
    // where its last step leads. Inlined into the polyline, whose lines are short: a drag draws
    // thousands a move, and the call measured a tenth of the time. Used in picture.cpp only.
    [[gnu::always_inline]] inline Pixel* lineonimage(Pixel* pixel, int dx, int dy, Pixel pen);
    void set(std::int64_t x, std::int64_t y, Pixel p)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

template <class Keep>
void Picture::clippedline(TPoint from, TPoint to, Pixel pen, Keep keep)
{
    Pixel* const pixels = pixels_.data();
    clippedpixels(from, to, width_, height_, [&](std::int64_t index, int x, int y) {
        if (keep(x, y))
            pixels[index] = pen;
    });
}

template <class Keep>
void Picture::stamp(std::int64_t x, std::int64_t y, const Stamp& s, Pixel pen, Pixel brush, Keep keep)
{
    for (int row = 0; row < stampsize; ++row)
        for (int column = 0; column < stampsize; ++column) {
            const std::int64_t px = x + column, py = y + row;
            if (s[row][column] != Ink::none && px >= 0 && py >= 0 && px < width_ && py < height_ &&
                keep(static_cast<int>(px), static_cast<int>(py)))
                pixels_[static_cast<std::size_t>(py) * width_ + px] = s[row][column] == Ink::pen ? pen : brush;
        }
}
