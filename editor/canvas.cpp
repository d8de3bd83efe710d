#include "canvas.h"

#include "extended.h"
#include "x87precision.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {
__extension__ typedef __int128 int128;  // a clipped start step of a line can need 66 bits
}

Canvas::Canvas(int width, int height) { resize(width, height); }

namespace {

// The box of the vertices, its right column and bottom row included: a line's pixels lie in the
// box of its ends, so a run of lines lies in it.
struct Corners {
    int left, top, right, bottom;
};

Corners vertexbox(const TPoint* v, int count)
{
    Corners box{v[0].X, v[0].Y, v[0].X, v[0].Y};
    for (int j = 1; j < count; ++j)
        box = {std::min(box.left, v[j].X), std::min(box.top, v[j].Y), std::max(box.right, v[j].X),
               std::max(box.bottom, v[j].Y)};
    return box;
}

// A line on the image, stretch by stretch along its major axis: body(t, end, at, low, high) gets
// the steps t .. end - 1 whose major coordinate lies in one tile column (or row), that column's
// first tile at, and the minor tiles low .. high, at most three, which hold their pixels (see
// touchline); across steps from one minor tile to the next. With the end, step major, the end
// vertex, is one step more. Both tile walks of a line share this.
struct TileWalk {
    bool xmajor;
    int major, minor, sa, sb, a0, b0;
    std::ptrdiff_t along, across;

    TileWalk(TPoint from, TPoint to, std::ptrdiff_t stride)
    {
        const int dx = to.X - from.X, dy = to.Y - from.Y;
        xmajor = std::abs(dx) >= std::abs(dy);
        major = xmajor ? std::abs(dx) : std::abs(dy);
        minor = xmajor ? std::abs(dy) : std::abs(dx);
        sa = (xmajor ? dx : dy) < 0 ? -1 : 1;
        sb = (xmajor ? dy : dx) < 0 ? -1 : 1;
        a0 = xmajor ? from.X : from.Y;
        b0 = xmajor ? from.Y : from.X;
        along = xmajor ? 1 : stride;
        across = xmajor ? stride : 1;
    }

    // blimit: the image's last minor coordinate.
    template <class Tile, class Body>
    void run(Tile* tiles, int blimit, bool withend, Body body) const
    {
        const double slope = major > 0 ? static_cast<double>(minor) / major : 0;
        // The minor coordinate's tile at step t, one pixel further from or nearer to the start; min
        // and max rather than a clamp, which compiled to branches.
        auto minortile = [&](int t, int margin) {
            return std::min(std::max(b0 + sb * (static_cast<int>(t * slope) + margin), 0), blimit) >> Canvas::tileshift;
        };
        const int ta0 = a0 >> Canvas::tileshift;
        // Steps to the first pixel of the next tile along the major axis.
        int t = 0, next = sa > 0 ? (ta0 + 1) * Canvas::tilesize - a0 : a0 - ta0 * Canvas::tilesize + 1;
        for (int ta = ta0;; ta += sa, next += Canvas::tilesize) {
            const int end = std::min(next, major);
            const int b1 = minortile(t, -1), b2 = minortile(end, 1);
            body(t, end, tiles + ta * along, std::min(b1, b2), std::max(b1, b2));
            if (withend ? major < next : major <= next)  // with the end, it may be the next tile's first pixel
                return;
            t = end;
        }
    }
};

// Keeps the rows' shared part, white elsewhere. Iterators, not element addresses: a 0-wide image
// has rows but no pixel to point at.
void resizepicture(std::vector<Pixel>& pixels, int oldwidth, int oldheight, int width, int height)
{
    std::vector<Pixel> resized(static_cast<std::size_t>(width) * height, topixel(clWhite));
    for (int y = 0; y < std::min(height, oldheight); ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * oldwidth, std::min(width, oldwidth),
                    resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels.swap(resized);
}

} // namespace

void Canvas::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    resizepicture(pixels_, width_, height_, width, height);
    resizepicture(shown_, width_, height_, width, height);
    // Tiles lie at the same places in both sizes, so a tile drawn on and not yet taken stays marked.
    const int columns = (width + tilesize - 1) >> tileshift, rows = (height + tilesize - 1) >> tileshift;
    std::vector<std::uint8_t> touched(static_cast<std::size_t>(columns) * rows, 0);
    for (int ty = 0; ty < std::min(rows, tilerows_); ++ty)
        for (int tx = 0; tx < std::min(columns, tilecolumns_); ++tx)
            touched[static_cast<std::size_t>(ty) * columns + tx] = touched_[static_cast<std::size_t>(ty) * tilestride() + tx];
    touched_.swap(touched);
    markcounts_.assign((static_cast<std::size_t>(columns) + 1) * (static_cast<std::size_t>(rows) + 1), 0);
    counted_ = false;
    tilecolumns_ = columns;
    tilerows_ = rows;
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
    touchrect(x1, y1, x2, y2);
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
    touchrect(x, y, x + stampsize, y + stampsize);
    for (int row = 0; row < stampsize; ++row)
        for (int column = 0; column < stampsize; ++column)
            if (s[row][column] != Ink::none)
                set(x + column, y + row, s[row][column] == Ink::pen ? penpixel_ : brushpixel_);
}

// A sampled curve is mostly steps to a neighbouring pixel, which draw their first pixel only;
// the loop keeps to those, and lines that need clipping go to line(), out of line. A line that
// starts where the last one ended takes its first pixel from it, not from its coordinates.
void Canvas::drawpolyline(const TPoint* vertices, int count)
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

// The counts of marked tiles, summed over the rows and columns before each corner. The first row
// and column stay 0 from resize: a drag's move allocates nothing.
void Canvas::countmarks()
{
    const std::size_t stride = static_cast<std::size_t>(tilecolumns_) + 1;
    for (int ty = 0; ty < tilerows_; ++ty) {
        const std::uint8_t* const row = touched_.data() + static_cast<std::ptrdiff_t>(ty) * tilestride();
        const std::int32_t* const above = &markcounts_[ty * stride];
        std::int32_t* const sums = &markcounts_[(ty + 1) * stride];
        std::int32_t left = 0;
        for (int tx = 0; tx < tilecolumns_; ++tx) {
            left += row[tx] != 0;
            sums[tx + 1] = above[tx + 1] + left;
        }
    }
    counted_ = true;
}

// Whether a tile of the pixel box (both corners included), as far as it lies on the image, is
// marked: four counts, at any size of the box.
bool Canvas::anymarked(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    x1 = std::max<std::int64_t>(x1, 0);
    y1 = std::max<std::int64_t>(y1, 0);
    x2 = std::min<std::int64_t>(x2, width_ - 1);
    y2 = std::min<std::int64_t>(y2, height_ - 1);
    if (x1 > x2 || y1 > y2)
        return false;
    if (!counted_)
        countmarks();
    const std::size_t stride = static_cast<std::size_t>(tilecolumns_) + 1;
    const std::size_t left = static_cast<std::size_t>(x1 >> tileshift), right = static_cast<std::size_t>(x2 >> tileshift) + 1;
    const std::size_t top = static_cast<std::size_t>(y1 >> tileshift) * stride, bottom = (static_cast<std::size_t>(y2 >> tileshift) + 1) * stride;
    return markcounts_[bottom + right] - markcounts_[top + right] - markcounts_[bottom + left] + markcounts_[top + left] != 0;
}

// The pixels of lineonimage, each only where its tile is marked. Tile by tile along the major
// axis, with touchline's margin about the minor offsets: a stretch whose tiles are all unmarked is
// passed over, and drawing resumes after one from line()'s closed form of the step, exactly.
void Canvas::lineonimageonmarked(TPoint from, TPoint to)
{
    const TileWalk walk(from, to, tilestride());
    const int major = walk.major, minor = walk.minor, sb = walk.sb, a0 = walk.a0, b0 = walk.b0, sa = walk.sa;
    const std::ptrdiff_t across = walk.across;
    const std::ptrdiff_t stepa = walk.xmajor ? sa : sa * width_, stepb = walk.xmajor ? sb * width_ : sb;
    Pixel* const pixels = pixels_.data();
    const Pixel pen = penpixel_;
    int b = b0, remainder = -major;  // the step's minor coordinate and lineonimage's remainder, while drawing
    bool drawing = true;
    walk.run(touched_.data(), (walk.xmajor ? height_ : width_) - 1, false,
             [&](int t, int end, const std::uint8_t* at, int low, int high) {
        const std::uint8_t first = at[low * across], middle = at[std::min(low + 1, high) * across], last = at[high * across];
        if ((first | middle | last) == 0) {
            drawing = false;
            return;
        }
        if (!drawing) {
            const std::int64_t start = std::int64_t{2} * t * minor + major;
            b = b0 + sb * static_cast<int>(start / (2 * std::int64_t{major}));
            remainder = static_cast<int>(start % (2 * std::int64_t{major})) - 2 * major;
            drawing = true;
        }
        const int a = a0 + sa * t;
        Pixel* pixel = pixels + (walk.xmajor ? std::ptrdiff_t{b} * width_ + a : std::ptrdiff_t{a} * width_ + b);
        // The stretch's pixels lie in one tile column, so only their minor tile varies; when all
        // three tiles are marked, every pixel is.
        const bool all = (first & middle & last) != 0;
        for (int step = t; step < end; ++step) {
            if (all || at[(b >> tileshift) * across])
                *pixel = pen;
            remainder += 2 * minor;
            const bool carry = remainder >= 0;
            remainder -= carry ? 2 * major : 0;
            b += carry ? sb : 0;
            pixel += stepa + (carry ? stepb : 0);
        }
    });
}

// As drawpolyline, line by line, each pixel only where its tile is marked. A step to a neighbour
// draws its first pixel only, so it needs one test.
void Canvas::linesonmarked(const TPoint* vertices, int count)
{
    Pixel* const pixels = pixels_.data();
    const Pixel pen = penpixel_;
    for (int i = 1; i < count; ++i) {
        const TPoint from = vertices[i - 1], to = vertices[i];
        const int dx = to.X - from.X, dy = to.Y - from.Y;
        if (!onimage(from) || !onimage(to)) {
            if (anymarked(std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X), std::max(from.Y, to.Y)))
                lineonmarked(from, to);
        } else if (static_cast<unsigned>(dx + 1) <= 2 && static_cast<unsigned>(dy + 1) <= 2) {
            if ((dx != 0 || dy != 0) && marked(from.X, from.Y))
                pixels[static_cast<std::ptrdiff_t>(from.Y) * width_ + from.X] = pen;
        } else if (anymarked(std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X), std::max(from.Y, to.Y)))
            lineonimageonmarked(from, to);
    }
}

// A run of lines lies in the box of its vertices: a run on no marked tile is passed over whole.
void Canvas::polylineonmarked(const TPoint* vertices, int count)
{
    ++revision_;
    constexpr int run = 16;
    int i = 1;
    for (; i + run <= count; i += run) {
        const TPoint* const v = vertices + i - 1;
        auto [left, top, right, bottom] = vertexbox(v, run + 1);
        if (anymarked(left, top, right, bottom))
            linesonmarked(v, run + 1);
    }
    if (count - i + 1 >= 2)
        linesonmarked(vertices + i - 1, count - i + 1);
}

void Canvas::stamponmarked(std::int64_t x, std::int64_t y, const Stamp& s)
{
    ++revision_;
    for (int row = 0; row < stampsize; ++row)
        for (int column = 0; column < stampsize; ++column) {
            const std::int64_t px = x + column, py = y + row;
            if (s[row][column] != Ink::none && px >= 0 && py >= 0 && px < width_ && py < height_ &&
                marked(static_cast<int>(px), static_cast<int>(py)))
                pixels_[static_cast<std::size_t>(py) * width_ + px] = s[row][column] == Ink::pen ? penpixel_ : brushpixel_;
        }
}

void Canvas::lineto(TPoint p)
{
    touchline(penpos_, p);
    line(penpos_, p);
    penpos_ = p;
}

void Canvas::fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    touchrect(x1, y1, x2, y2);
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
    clippedline<false>(from, to);
}

[[gnu::noinline]] void Canvas::lineonmarked(TPoint from, TPoint to) { clippedline<true>(from, to); }

template <bool onmarked>
void Canvas::clippedline(TPoint from, TPoint to)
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
        if (b >= 0 && b < blimit &&
            (!onmarked || (xmajor ? marked(static_cast<int>(a0 + sa * t), static_cast<int>(b))
                                  : marked(static_cast<int>(b), static_cast<int>(a0 + sa * t)))))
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

namespace {
const Stamp& markerink()
{
    static const Stamp s = markerstamp();
    return s;
}
} // namespace

void marker(Canvas& c, TPoint p) { c.stamp(std::int64_t{p.X} - 2, std::int64_t{p.Y} - 2, markerink()); }
void markeronmarked(Canvas& c, TPoint p) { c.stamponmarked(std::int64_t{p.X} - 2, std::int64_t{p.Y} - 2, markerink()); }
void markmarker(Canvas& c, TPoint p) { c.markstamp(std::int64_t{p.X} - 2, std::int64_t{p.Y} - 2); }

void Canvas::touchtilerange(int tx1, int ty1, int tx2, int ty2)
{
    for (int ty = ty1; ty <= ty2; ++ty)
        std::fill_n(touched_.begin() + static_cast<std::ptrdiff_t>(ty) * tilestride() + tx1, tx2 - tx1 + 1, 1);
}

void Canvas::touchrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    counted_ = false;
    x1 = std::max<std::int64_t>(x1, 0);
    y1 = std::max<std::int64_t>(y1, 0);
    x2 = std::min<std::int64_t>(x2, width_);
    y2 = std::min<std::int64_t>(y2, height_);
    if (x1 < x2 && y1 < y2)
        touchtiles(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - 1), static_cast<int>(y2 - 1));
}

// A line's pixels lie in the box of its ends, so a run of lines lies in the box of its vertices.
// A smooth curve's run of a few lines spans at most two tiles each way, and then the box's corner
// tiles are all of its tiles: four stores and no branch to mispredict for the run.
void Canvas::touchpolyline(const TPoint* vertices, int count)
{
    counted_ = false;
    constexpr int run = 8;
    int i = 1;
    for (; i + run <= count; i += run) {
        const TPoint* const v = vertices + i - 1;
        auto [left, top, right, bottom] = vertexbox(v, run + 1);
        left >>= tileshift, right >>= tileshift, top >>= tileshift, bottom >>= tileshift;
        // Clipped lines too stay in the box: a box within the tiles needs no vertex on the image.
        if (left >= 0 && top >= 0 && right < tilecolumns_ && bottom < tilerows_ && right - left <= 1 && bottom - top <= 1) {
            std::uint8_t* const row = touched_.data() + static_cast<std::ptrdiff_t>(top) * tilestride();
            row[left] = row[right] = row[left + (bottom - top) * tilestride()] = row[right + (bottom - top) * tilestride()] = 1;
        } else
            touchlines(v, run + 1);
    }
    if (count - i + 1 >= 2)
        touchlines(vertices + i - 1, count - i + 1);
}

// Line by line. While the lines stay in one tile, that tile, marked with the first line's start,
// holds them all; a line into a neighbouring tile marks its end's tile and the two corner tiles
// of its box, which together are the box's tiles; anything else goes out of line.
void Canvas::touchlines(const TPoint* vertices, int count)
{
    std::uint8_t* const tiles = touched_.data();
    const std::ptrdiff_t stride = tilestride();
    auto tile = [&](TPoint p) -> std::uint8_t& { return tiles[(p.Y >> tileshift) * stride + (p.X >> tileshift)]; };
    if (onimage(vertices[0]))
        tile(vertices[0]) = 1;
    for (int i = 1; i < count; ++i) {
        const TPoint from = vertices[i - 1], to = vertices[i];
        const bool both = onimage(from) && onimage(to);
        if (both && ((from.X ^ to.X) | (from.Y ^ to.Y)) >> tileshift == 0)
            continue;
        const int dtx = (to.X >> tileshift) - (from.X >> tileshift), dty = (to.Y >> tileshift) - (from.Y >> tileshift);
        if (both && static_cast<unsigned>(dtx + 1) <= 2 && static_cast<unsigned>(dty + 1) <= 2) {
            tile(to) = 1;
            tile({from.X, to.Y}) = 1;
            tile({to.X, from.Y}) = 1;
            continue;
        }
        touchline(from, to);
    }
}

// A line on the image, tile by tile along its major axis. Its minor offset at step t rounds
// q = t * minor / major half up, never decreasing in t; t * slope in double is within 2^-20 of q
// (t < 2^31, two roundings of 2^-53), so the offset lies in floor(t * slope) -1 .. +1, and the
// pixels of the steps in one tile lie in that margin about the offsets at its first step and at
// the next tile's. No division per tile: a line measured four times its marking with one. Step
// major, the end vertex, is included: touchpolyline needs the end's tile marked.
[[gnu::noinline]] void Canvas::touchline(TPoint from, TPoint to)
{
    counted_ = false;
    if (!onimage(from) || !onimage(to)) {
        touchrect(std::min<std::int64_t>(from.X, to.X), std::min<std::int64_t>(from.Y, to.Y),
                  std::max<std::int64_t>(from.X, to.X) + 1, std::max<std::int64_t>(from.Y, to.Y) + 1);
        return;
    }
    const TileWalk walk(from, to, tilestride());
    walk.run(touched_.data(), (walk.xmajor ? height_ : width_) - 1, true,
             [across = walk.across](int, int, std::uint8_t* at, int low, int high) {
        // At most tilesize + 3 pixels (slope <= 1), three tiles: no loop whose count varies.
        at[low * across] = at[std::min(low + 1, high) * across] = at[high * across] = 1;
    });
}

// The box of the tile's pixels that differ from the picture last taken, whose rows it copies;
// empty when none differ. A row is compared whole first: most rows of a marked tile are unchanged.
Rect Canvas::tilechanges(int tx, int ty)
{
    const int x = tx << tileshift, y1 = ty << tileshift;
    const int y2 = std::min(y1 + tilesize, height_), columns = std::min(tilesize, width_ - x);
    Rect box{width_, height_, 0, 0};
    for (int y = y1; y < y2; ++y) {
        Pixel* const now = &pixels_[static_cast<std::size_t>(y) * width_ + x];
        Pixel* const was = &shown_[static_cast<std::size_t>(y) * width_ + x];
        Pixel differ = 0;
        for (int i = 0; i < columns; ++i)
            differ |= now[i] ^ was[i];
        if (differ == 0)
            continue;
        int first = 0, last = columns - 1;
        while (now[first] == was[first])
            ++first;
        while (now[last] == was[last])
            --last;
        box = {std::min(box.left, x + first), std::min(box.top, y), std::max(box.right, x + last + 1), y + 1};
        std::copy_n(now + first, last - first + 1, was + first);
    }
    return box;
}

namespace {

long area(const Rect& r) { return long{r.right - r.left} * (r.bottom - r.top); }

Rect unite(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// What a rectangle costs a window beyond its pixels (each is a put of its own on X), in pixels.
constexpr long boxcost = 1024;
// Changed tiles this close along a row are painted as one run.
constexpr int rungap = 2;
constexpr int maxboxes = 128;

// A box being grown, and the last row of tiles it took a run from.
struct Box {
    Rect r;
    int tilerow;
};

long unioncost(const Rect& a, const Rect& b) { return area(unite(a, b)) - area(a) - area(b); }

// Unites boxes, the cheapest pair first, while there are more than maxchanges or a union costs
// less than a box of its own. Each box keeps its cheapest partner, so that a union recomputes
// the partners of the few boxes that had one of its two, not every pair. Gives the count left.
int uniteboxes(Box* boxes, int count)
{
    int partner[maxboxes];
    long cost[maxboxes];
    auto findpartner = [&](int i) {
        cost[i] = std::numeric_limits<long>::max();
        for (int j = 0; j < count; ++j)
            if (j != i)
                if (const long c = unioncost(boxes[i].r, boxes[j].r); c < cost[i]) {
                    cost[i] = c;
                    partner[i] = j;
                }
    };
    for (int i = 0; i < count; ++i)
        findpartner(i);
    while (count > 1) {
        const int cheapest = static_cast<int>(std::min_element(cost, cost + count) - cost);
        if (count <= Canvas::maxchanges && cost[cheapest] >= boxcost)
            break;
        // The union stays at the lower index, and the last box moves into the higher one's place.
        const int i = std::min(cheapest, partner[cheapest]), j = std::max(cheapest, partner[cheapest]);
        const int last = --count;
        boxes[i].r = unite(boxes[i].r, boxes[j].r);
        boxes[j] = boxes[last];
        cost[j] = cost[last];
        partner[j] = partner[last];
        bool stale[maxboxes];
        for (int k = 0; k < count; ++k) {
            stale[k] = k == i || partner[k] == i || partner[k] == j;
            if (partner[k] == last)
                partner[k] = j;
        }
        for (int k = 0; k < count; ++k)
            if (stale[k])
                findpartner(k);
            else if (const long c = unioncost(boxes[k].r, boxes[i].r); c < cost[k]) {
                cost[k] = c;
                partner[k] = i;
            }
    }
    return count;
}

} // namespace

// Runs of changed tiles, row by row, each the box of its changed pixels, grow the box above them
// where that adds little; then boxes are united while there are too many or a union costs less
// than a box of its own.
int Canvas::takechanges(Rect* rects)
{
    counted_ = false;
    Box boxes[maxboxes];
    int count = 0;
    auto place = [&](const Rect& run, int ty) {
        int into = -1;
        for (int i = 0; i < count && into < 0; ++i)
            if (boxes[i].tilerow == ty - 1 && area(unite(boxes[i].r, run)) - area(boxes[i].r) - area(run) <= boxcost)
                into = i;
        if (into < 0 && count == maxboxes) {
            long best = std::numeric_limits<long>::max();
            for (int i = 0; i < count; ++i)
                if (const long c = area(unite(boxes[i].r, run)) - area(boxes[i].r); c < best) {
                    best = c;
                    into = i;
                }
        }
        if (into < 0)
            boxes[count++] = {run, ty};
        else
            boxes[into] = {unite(boxes[into].r, run), ty};
    };
    for (int ty = 0; ty < tilerows_; ++ty) {
        std::uint8_t* const row = touched_.data() + static_cast<std::ptrdiff_t>(ty) * tilestride();  // no element when 0 wide
        Rect run{};
        int runend = -1;  // the column after the run's last changed tile; -1 while there is no run
        for (int tx = 0; tx < tilecolumns_; ++tx) {
            if (!row[tx])
                continue;
            row[tx] = 0;
            const Rect changed = tilechanges(tx, ty);
            if (changed.empty())
                continue;
            if (runend >= 0 && tx - runend > rungap) {
                place(run, ty);
                runend = -1;
            }
            run = runend < 0 ? changed : unite(run, changed);
            runend = tx + 1;
        }
        if (runend >= 0)
            place(run, ty);
    }
    count = uniteboxes(boxes, count);
    for (int i = 0; i < count; ++i)
        rects[i] = boxes[i].r;
    return count;
}
