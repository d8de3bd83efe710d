#include "canvas.h"

#include "extended.h"
#include "x87precision.h"

#include <algorithm>
#include <cstdlib>

namespace {
__extension__ typedef __int128 int128;  // a clipped start step of a line can need 66 bits
}

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<Pixel> resized(static_cast<std::size_t>(width) * height, topixel(clWhite));
    // Iterators, not element addresses: a 0-wide image has rows but no pixel to point at.
    for (int y = 0; y < std::min(height, height_); ++y)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, std::min(width, width_),
                    resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels_.swap(resized);
    ++revision_;
    width_ = width;
    height_ = height;
}

void Canvas::set(std::int64_t x, std::int64_t y, Pixel p)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
}

void Canvas::ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    if (x2 <= x1 || y2 <= y1)
        return;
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
            set(x, y, edge ? penpixel_ : brushpixel_);
        }
}

void Canvas::stamp(std::int64_t x, std::int64_t y, const Stamp& s)
{
    ++revision_;
    for (int row = 0; row < stampsize; ++row)
        for (int column = 0; column < stampsize; ++column)
            if (s[row][column] != Ink::none)
                set(x + column, y + row, s[row][column] == Ink::pen ? penpixel_ : brushpixel_);
}

// A sampled curve is mostly steps to a neighbouring pixel, which draw their first pixel only;
// the loop keeps to those, and lines that need clipping go to line(), out of line. A line that
// starts where the last one ended takes its first pixel from it, not from its coordinates.
void Canvas::polyline(const TPoint* vertices, int count)
{
    ++revision_;
    Pixel* const pixels = pixels_.data();
    const Pixel pen = penpixel_;
    // The pixel of the line's first vertex, when the line before ended there.
    Pixel* at = nullptr;
    for (int i = 1; i < count; ++i) {
        const TPoint from = vertices[i - 1], to = vertices[i];
        if (!onimage(from) || !onimage(to)) {
            line(from, to);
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
        at = lineonimage(at, dx, dy);
    }
}

void Canvas::lineto(TPoint p)
{
    line(penpos_, p);
    penpos_ = p;
}

void Canvas::fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    for (std::int64_t y = std::max<std::int64_t>(y1, 0); y < std::min<std::int64_t>(y2, height_); ++y)
        for (std::int64_t x = std::max<std::int64_t>(x1, 0); x < std::min<std::int64_t>(x2, width_); ++x)
            set(x, y, brushpixel_);
}

// Bresenham along the major axis, end pixel excluded: at step t the minor coordinate is
// offset by round-half-up(t * minor / major). The closed form lets a clipped line start at its
// first visible step and still draw exactly the pixels of the whole line.
[[gnu::noinline]] void Canvas::line(TPoint from, TPoint to)
{
    ++revision_;
    if (onimage(from) && onimage(to)) {
        lineonimage(pixels_.data() + static_cast<std::ptrdiff_t>(from.Y) * width_ + from.X, to.X - from.X,
                    to.Y - from.Y);
        return;
    }
    const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
    const bool xmajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xmajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xmajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0)
        return;
    const std::int64_t a0 = xmajor ? from.X : from.Y, b0 = xmajor ? from.Y : from.X;
    const std::int64_t sa = (xmajor ? dx : dy) < 0 ? -1 : 1, sb = (xmajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t alimit = xmajor ? width_ : height_, blimit = xmajor ? height_ : width_;

    // Steps whose major coordinate lies on the image.
    std::int64_t tfirst = sa > 0 ? -a0 : a0 - (alimit - 1);
    std::int64_t tlast = sa > 0 ? alimit - 1 - a0 : a0;
    tfirst = std::max<std::int64_t>(tfirst, 0);
    tlast = std::min(tlast, major - 1);
    if (tfirst > tlast)
        return;

    // At step 0 the offset is 0 and the remainder major; only a clipped start needs the division.
    std::int64_t offset = 0, remainder = major;
    if (tfirst > 0) {
        const int128 start = static_cast<int128>(2) * tfirst * minor + major;
        offset = static_cast<std::int64_t>(start / (2 * major));
        remainder = static_cast<std::int64_t>(start % (2 * major));
    }
    // One pixel is a step of stepa along the major axis and stepb along the minor one.
    const std::int64_t stepa = xmajor ? sa : sa * width_, stepb = xmajor ? sb * width_ : sb;
    const std::int64_t a = a0 + sa * tfirst;
    std::int64_t b = b0 + sb * offset;
    std::int64_t index = xmajor ? b * width_ + a : a * width_ + b;
    Pixel* const pixels = pixels_.data();
    const Pixel pen = penpixel_;
    for (std::int64_t t = tfirst; t <= tlast; ++t) {
        if (b >= 0 && b < blimit)
            pixels[index] = pen;
        index += stepa;
        remainder += 2 * minor;
        if (remainder >= 2 * major) {
            remainder -= 2 * major;
            b += sb;
            index += stepb;
        }
    }
}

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

} // namespace

// With both ends on the image every pixel between is on it too: nothing to clip. A drag draws
// the same smooth curves move after move, so a branch on the carry is well predicted; it measured
// faster than a branch-free carry, two interleaved chains of steps or a fixed-point closed form.
// After major steps the minor offset is exactly minor, so the pixel ends at the line's end.
Pixel* Canvas::lineonimage(Pixel* pixel, int dx, int dy)
{
    const std::ptrdiff_t stepx = dx < 0 ? -1 : 1, stepy = dy < 0 ? -width_ : width_;
    const Pixel pen = penpixel_;
    auto run = [&pixel, pen](int major, int minor, std::ptrdiff_t stepa, std::ptrdiff_t stepb) {
        // The remainder less 2 major, so that the carry is its sign.
        int remainder = -major;
        for (int t = major; t > 0; --t) {
            *pixel = pen;
            remainder += 2 * minor;
            const bool carry = remainder >= 0;
            remainder -= carry ? 2 * major : 0;
            pixel += stepa + (carry ? stepb : 0);
        }
    };
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (ax >= ay)
        run(ax, ay, stepx, stepy);
    else
        run(ay, ax, stepy, stepx);
    return pixel;
}

void marker(Canvas& c, TPoint p)
{
    static const Stamp s = markerstamp();
    c.stamp(std::int64_t{p.X} - 2, std::int64_t{p.Y} - 2, s);
}
