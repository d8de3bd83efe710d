#pragma once

#include "linesteps.h"
#include "onimage.h"
#include "pixel.h"
#include "stamp.h"
#include "tpoint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// Steps from the first whose major coordinate lies on the image to the last; the closed form of
// the step lets the line start there and still draw exactly the pixels of the whole line.
template <class Keep>
void Picture::clippedline(TPoint from, TPoint to, Pixel pen, Keep keep)
{
    const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
    const bool xmajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xmajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xmajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0)
        return;
    const std::int64_t a0 = xmajor ? from.X : from.Y, b0 = xmajor ? from.Y : from.X;
    const std::int64_t sa = (xmajor ? dx : dy) < 0 ? -1 : 1, sb = (xmajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t alimit = xmajor ? width_ : height_, blimit = xmajor ? height_ : width_;

    std::int64_t tfirst = sa > 0 ? -a0 : a0 - (alimit - 1);
    std::int64_t tlast = sa > 0 ? alimit - 1 - a0 : a0;
    tfirst = std::max<std::int64_t>(tfirst, 0);
    tlast = std::min(tlast, major - 1);
    if (tfirst > tlast)
        return;

    LineSteps<std::int64_t> steps(major, minor);
    // Only a clipped start needs the division.
    const std::int64_t offset = tfirst > 0 ? steps.startat(tfirst) : 0;
    // One pixel is a step of stepa along the major axis and stepb along the minor one.
    const std::int64_t stepa = xmajor ? sa : sa * width_, stepb = xmajor ? sb * width_ : sb;
    std::int64_t a = a0 + sa * tfirst, b = b0 + sb * offset;
    std::int64_t index = xmajor ? b * width_ + a : a * width_ + b;
    Pixel* const pixels = pixels_.data();
    steps.run(tlast - tfirst + 1, [&] {
        if (b >= 0 && b < blimit && (xmajor ? keep(static_cast<int>(a), static_cast<int>(b)) : keep(static_cast<int>(b), static_cast<int>(a))))
            pixels[index] = pen;
    }, [&](bool carry) {
        a += sa;
        b += carry ? sb : 0;
        index += stepa + (carry ? stepb : 0);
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
