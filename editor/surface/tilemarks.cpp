#include "tilemarks.h"

#include "lineaxes.h"
#include "linesteps.h"
#include "tilewalk.h"
#include "visiblesteps.h"
#include "vertexbox.h"

#include <algorithm>
#include <cstring>

void TileMarks::resize(int width, int height)
{
    const int columns = (width + tilesize - 1) >> tileshift, rows = (height + tilesize - 1) >> tileshift;
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(columns) * rows, 0);
    for (int ty = 0; ty < std::min(rows, rows_); ++ty)
        for (int tx = 0; tx < std::min(columns, columns_); ++tx)
            marks[static_cast<std::size_t>(ty) * columns + tx] = marks_[static_cast<std::size_t>(ty) * columns_ + tx];
    marks_.swap(marks);
    columns_ = columns;
    rows_ = rows;
    width_ = width;
    height_ = height;
}

// Eight marks at a time: most of a large picture's tiles are unmarked.
int TileMarks::nextmarked(int tx, int ty) const
{
    const std::uint8_t* const row = marks_.data() + static_cast<std::ptrdiff_t>(ty) * columns_;
    for (std::uint64_t eight; tx + 8 <= columns_; tx += 8) {
        std::memcpy(&eight, row + tx, sizeof eight);
        if (eight != 0)
            break;
    }
    while (tx < columns_ && row[tx] == 0)
        ++tx;
    return tx;
}

void TileMarks::marktiles(int tx1, int ty1, int tx2, int ty2)
{
    for (int ty = ty1; ty <= ty2; ++ty)
        std::fill_n(marks_.begin() + static_cast<std::ptrdiff_t>(ty) * columns_ + tx1, tx2 - tx1 + 1, 1);
}

void TileMarks::markrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    x1 = std::max<std::int64_t>(x1, 0);
    y1 = std::max<std::int64_t>(y1, 0);
    x2 = std::min<std::int64_t>(x2, width_);
    y2 = std::min<std::int64_t>(y2, height_);
    if (x1 < x2 && y1 < y2)
        marktiles(static_cast<int>(x1) >> tileshift, static_cast<int>(y1) >> tileshift,
                  static_cast<int>(x2 - 1) >> tileshift, static_cast<int>(y2 - 1) >> tileshift);
}

// A smooth curve's run of a few lines spans at most two tiles each way, and then the box's corner
// tiles are all of its tiles: four stores and no branch to mispredict for the run.
void TileMarks::markpolyline(const TPoint* vertices, int count)
{
    constexpr int run = 8;
    int i = 1;
    for (; i + run <= count; i += run) {
        const TPoint* const v = vertices + i - 1;
        auto [left, top, right, bottom] = vertexbox(v, run + 1);
        left >>= tileshift, right >>= tileshift, top >>= tileshift, bottom >>= tileshift;
        // Clipped lines too stay in the box: a box within the tiles needs no vertex on the image.
        if (left >= 0 && top >= 0 && right < columns_ && bottom < rows_ && right - left <= 1 && bottom - top <= 1) {
            std::uint8_t* const row = marks_.data() + static_cast<std::ptrdiff_t>(top) * columns_;
            row[left] = row[right] = row[left + (bottom - top) * columns_] = row[right + (bottom - top) * columns_] = 1;
        } else
            marklines(v, run + 1);
    }
    if (count - i + 1 >= 2)
        marklines(vertices + i - 1, count - i + 1);
}

// Line by line. While the lines stay in one tile, that tile, marked with the first line's start,
// holds them all; a line into a neighbouring tile marks its end's tile and the two corner tiles
// of its box, which together are the box's tiles; anything else goes out of line.
void TileMarks::marklines(const TPoint* vertices, int count)
{
    std::uint8_t* const tiles = marks_.data();
    const std::ptrdiff_t stride = columns_;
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
        markline(from, to);
    }
}

// A line on the image, tile by tile along its major axis. Its minor offset at step t rounds
// q = t * minor / major half up, never decreasing in t; t * slope in double is within 2^-20 of q
// (t < 2^31, two roundings of 2^-53), so the offset lies in floor(t * slope) -1 .. +1, and the
// pixels of the steps in one tile lie in that margin about the offsets at its first step and at
// the next tile's. No division per tile: a line measured four times its marking with one. Step
// major, the end vertex, is included: markpolyline needs the end's tile marked.
[[gnu::noinline]] void TileMarks::markline(TPoint from, TPoint to)
{
    if (!onimage(from) || !onimage(to)) {
        markclipped(from, to);
        return;
    }
    const TileWalk walk(from, to, columns_);
    walk.run(marks_.data(), (walk.xmajor ? height_ : width_) - 1, true,
             [across = walk.across](int, int, std::uint8_t* at, int low, int high) {
        // At most tilesize + 3 pixels (slope <= 1), three tiles: no loop whose count varies.
        at[low * across] = at[std::min(low + 1, high) * across] = at[high * across] = 1;
    });
}

// A line with an end off the image marks only what its part on the image writes, so that a line
// to a point far past the edge costs what that part costs. Proof that the marks cover its pixels:
// the picture draws it through clippedpixels, which plots exactly the steps of VisibleSteps
// (those whose pixel lies on the image; others it skips). Those steps are cut at each tile column
// (row, for a y-major line) of the major axis; along a stretch the minor offset never decreases
// and grows by at most one a step, so the stretch's pixels lie in the tiles between its first
// and its last step's minor tiles, which are marked, and touch every one of them. The end vertex,
// step major, is marked too when on the image. So exactly the tiles the visible pixels lie in are
// marked, at the cost of a division per tile.
void TileMarks::markclipped(TPoint from, TPoint to)
{
    if (onimage(to))
        marks_[static_cast<std::size_t>(to.Y >> tileshift) * columns_ + (to.X >> tileshift)] = 1;
    const LineAxes<std::int64_t> axes(from, to);
    if (axes.major == 0)
        return;
    const VisibleSteps visible(axes, width_, height_);
    LineSteps<std::int64_t> steps(axes.major, axes.minor);
    for (std::int64_t t = visible.first; t <= visible.last;) {
        const int a = static_cast<int>(axes.a0 + axes.sa * t), ta = a >> tileshift;
        const std::int64_t end = std::min<std::int64_t>(
            visible.last, t + (axes.sa > 0 ? ((ta + 1) << tileshift) - 1 - a : a - (ta << tileshift)));
        const int b1 = static_cast<int>(axes.b0 + axes.sb * steps.startat(t)) >> tileshift;
        const int b2 = static_cast<int>(axes.b0 + axes.sb * steps.startat(end)) >> tileshift;
        if (axes.xmajor)
            marktiles(ta, std::min(b1, b2), ta, std::max(b1, b2));
        else
            marktiles(std::min(b1, b2), ta, std::max(b1, b2), ta);
        t = end + 1;
    }
}
