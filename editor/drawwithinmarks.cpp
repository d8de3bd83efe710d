#include "drawwithinmarks.h"

#include "tilewalk.h"
#include "vertexbox.h"

#include <algorithm>

namespace {

// How much of a box on the image, of at most 2 x 2 tiles, is marked: its corners' tiles are then
// all of its tiles.
enum class Corners { none, some, all };

Corners markedcorners(const TileMarks& marks, int left, int top, int right, int bottom)
{
    const bool a = marks.marked(left, top), b = marks.marked(right, top);
    const bool c = marks.marked(left, bottom), d = marks.marked(right, bottom);
    return a && b && c && d ? Corners::all : a || b || c || d ? Corners::some : Corners::none;
}

// The pixels of a line on the image, each only where its tile is marked. Tile by tile along the
// major axis, with TileMarks::markline's margin about the minor offsets: a stretch whose tiles are
// all unmarked is passed over, and drawing resumes after one from the step's closed form, exactly.
[[gnu::noinline]] void lineonimage(Picture& picture, const TileMarks& marks, TPoint from, TPoint to, Pixel pen)
{
    const TileWalk walk(from, to, marks.columns());
    const int width = picture.width();
    const int minor = walk.minor, sb = walk.sb, a0 = walk.a0, b0 = walk.b0, sa = walk.sa;
    const std::ptrdiff_t across = walk.across;
    const std::ptrdiff_t stepa = walk.xmajor ? sa : sa * width, stepb = walk.xmajor ? sb * width : sb;
    Pixel* const pixels = picture.data();
    LineSteps<int> steps(walk.major, minor);
    int b = b0;  // the step's minor coordinate, while drawing
    bool drawing = true;
    walk.run(marks.tiles(), (walk.xmajor ? picture.height() : width) - 1, false,
             [&](int t, int end, const std::uint8_t* at, int low, int high) {
        const std::uint8_t first = at[low * across], middle = at[std::min(low + 1, high) * across], last = at[high * across];
        if ((first | middle | last) == 0) {
            drawing = false;
            return;
        }
        if (!drawing) {
            b = b0 + sb * steps.startat(t);
            drawing = true;
        }
        const int a = a0 + sa * t;
        Pixel* pixel = pixels + (walk.xmajor ? std::ptrdiff_t{b} * width + a : std::ptrdiff_t{a} * width + b);
        // The stretch's pixels lie in one tile column, so only their minor tile varies; when all
        // three tiles are marked, every pixel is.
        // A loop of its own for that, the common case: the test would stay in it otherwise.
        auto advance = [&](bool carry) {
            b += carry ? sb : 0;
            pixel += stepa + (carry ? stepb : 0);
        };
        if ((first & middle & last) != 0)
            steps.run(end - t, [&] { *pixel = pen; }, advance);
        else
            steps.run(end - t, [&] {
                if (at[(b >> tileshift) * across])
                    *pixel = pen;
            }, advance);
    });
}

// Out of line: lines off the image are rare.
[[gnu::noinline]] void clippedline(Picture& picture, const TileMarks& marks, TPoint from, TPoint to, Pixel pen)
{
    picture.clippedline(from, to, pen, [&marks](int x, int y) { return marks.marked(x, y); });
}

// As Picture::polyline, line by line. A step to a neighbour draws its first pixel only, so it
// needs one test.
void lines(Picture& picture, TileMarks& marks, const TPoint* vertices, int count, Pixel pen)
{
    Pixel* const pixels = picture.data();
    const std::ptrdiff_t width = picture.width();
    for (int i = 1; i < count; ++i) {
        const TPoint from = vertices[i - 1], to = vertices[i];
        const int dx = to.X - from.X, dy = to.Y - from.Y;
        if (!picture.onimage(from) || !picture.onimage(to)) {
            if (marks.anymarked(std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X), std::max(from.Y, to.Y)))
                clippedline(picture, marks, from, to, pen);
        } else if (static_cast<unsigned>(dx + 1) <= 2 && static_cast<unsigned>(dy + 1) <= 2) {
            if ((dx != 0 || dy != 0) && marks.marked(from.X, from.Y))
                pixels[from.Y * width + from.X] = pen;
        } else {
            const int left = std::min(from.X, to.X), top = std::min(from.Y, to.Y);
            const int right = std::max(from.X, to.X), bottom = std::max(from.Y, to.Y);
            // Most lines of a drag are a few pixels long, in a box of at most 2 x 2 tiles: when
            // all of them are marked, so is every pixel.
            if (((right >> tileshift) - (left >> tileshift)) <= 1 && ((bottom >> tileshift) - (top >> tileshift)) <= 1) {
                const Corners marked = markedcorners(marks, left, top, right, bottom);
                if (marked == Corners::all)
                    picture.line(from, to, pen);
                else if (marked == Corners::some)
                    lineonimage(picture, marks, from, to, pen);
            } else if (marks.anymarked(left, top, right, bottom)) {
                lineonimage(picture, marks, from, to, pen);
            }
        }
    }
}

} // namespace

// A run of lines lies in the box of its vertices: a run on no marked tile is passed over whole.
void polylinewithinmarks(Picture& picture, TileMarks& marks, const TPoint* vertices, int count, Pixel pen)
{
    constexpr int run = 16;
    int i = 1;
    for (; i + run <= count; i += run) {
        const TPoint* const v = vertices + i - 1;
        auto [left, top, right, bottom] = vertexbox(v, run + 1);
        if (marks.anymarked(left, top, right, bottom))
            lines(picture, marks, v, run + 1, pen);
    }
    if (count - i + 1 >= 2)
        lines(picture, marks, vertices + i - 1, count - i + 1, pen);
}

// A stamp on the image spans at most 2 x 2 tiles: most markers of a move lie on none that is
// marked, and those on marked tiles mostly on marked tiles only.
void stampwithinmarks(Picture& picture, const TileMarks& marks, std::int64_t x, std::int64_t y, const Stamp& s,
                      Pixel pen, Pixel brush)
{
    constexpr int last = stampsize - 1;
    if (x >= 0 && y >= 0 && x + last < picture.width() && y + last < picture.height()) {
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        const Corners marked = markedcorners(marks, left, top, left + last, top + last);
        if (marked == Corners::none)
            return;
        if (marked == Corners::all) {
            picture.stamp(x, y, s, pen, brush, [](int, int) { return true; });
            return;
        }
    }
    picture.stamp(x, y, s, pen, brush, [&marks](int px, int py) { return marks.marked(px, py); });
}
