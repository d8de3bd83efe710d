// What the canvas reports as changed, against a copy of the picture kept from the rectangles it
// gave: after any drawing, the copy must equal the picture.
#include "canvas.h"
#include "marker.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The picture as a window shows it: what it was told to repaint, copied from the canvas then.
class Shown {
public:
    explicit Shown(const Canvas& c) : canvas_(c) { resize(); }

    // A window keeps its pixels on a resize and gets white where it grew, as the canvas does.
    void resize()
    {
        std::vector<TColor> resized(static_cast<std::size_t>(canvas_.width()) * canvas_.height(), clWhite);
        for (int y = 0; y < std::min(height_, canvas_.height()); ++y)
            for (int x = 0; x < std::min(width_, canvas_.width()); ++x)
                resized[std::size_t(y) * canvas_.width() + x] = pixels_[std::size_t(y) * width_ + x];
        pixels_.swap(resized);
        width_ = canvas_.width();
        height_ = canvas_.height();
    }
    // Returns how many rectangles were taken.
    int take(Canvas& c, Rect* given = nullptr)
    {
        Rect own[Canvas::maxchanges];
        Rect* const rects = given ? given : own;
        const int count = c.takechanges(rects);
        for (int i = 0; i < count; ++i)
            for (int y = rects[i].top; y < rects[i].bottom; ++y)
                for (int x = rects[i].left; x < rects[i].right; ++x)
                    pixels_[std::size_t(y) * width_ + x] = c.pixel(x, y);
        return count;
    }
    // The first pixel where the copy differs from the picture, or "".
    std::string stale() const
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (pixels_[std::size_t(y) * width_ + x] != canvas_.pixel(x, y))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return "";
    }

private:
    const Canvas& canvas_;
    int width_ = 0;
    int height_ = 0;
    std::vector<TColor> pixels_;
};

// Seeded draws of integers and of the colours the tests paint in.
class Draws {
public:
    explicit Draws(unsigned seed) : random_(seed) {}
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    TColor colour()
    {
        static const TColor colours[] = {clWhite, clBlack, clRed, clGreen, clBlue};
        return colours[uniform(0, 4)];
    }

private:
    std::mt19937 random_;
};

} // namespace

TEST(Changes, EveryChangedPixelIsInARectangleTaken)
{
    Draws draws(5);
    auto uniform = [&](int lo, int hi) { return draws.uniform(lo, hi); };
    Canvas c(300, 200);
    Shown shown(c);
    for (int round = 0; round < 3000; ++round) {
        c.setpencolor(draws.colour());
        c.setbrushcolor(draws.colour());
        // Coordinates mostly on the image, some beyond it, a few far away.
        auto coordinate = [&](int size) {
            const int kind = uniform(0, 19);
            return kind == 0 ? uniform(-2000000000, 2000000000) : kind < 4 ? uniform(-60, size + 60) : uniform(0, size - 1);
        };
        auto point = [&] { return TPoint{coordinate(c.width() + 1), coordinate(c.height() + 1)}; };
        switch (uniform(0, 6)) {
        case 0:
        case 1: {
            // Smooth runs of short steps, as a curve's, and long jumps between them.
            std::vector<TPoint> v{point()};
            for (int i = uniform(0, 40); i > 0; --i)
                v.push_back(uniform(0, 5) == 0 ? point()
                                               : TPoint{v.back().X + uniform(-20, 20), v.back().Y + uniform(-20, 20)});
            c.polyline(v.data(), static_cast<int>(v.size()));
            break;
        }
        case 2: c.moveto(point()); [[fallthrough]];
        case 3: c.lineto(point()); break;
        case 4: marker(c, point()); break;
        case 5: {
            const TPoint a = point(), b{a.X + uniform(-30, 30), a.Y + uniform(-30, 30)};
            if (uniform(0, 1))
                c.ellipse(a.X, a.Y, b.X, b.Y);
            else
                c.fillrect(a.X, a.Y, b.X, b.Y);
            break;
        }
        default:
            if (uniform(0, 9) == 0) {
                c.resize(uniform(0, 330), uniform(0, 220));
                shown.resize();
            }
        }
        // Sometimes several calls pile up before a window is told.
        if (uniform(0, 2) == 0) {
            EXPECT_LE(shown.take(c), Canvas::maxchanges);
            const std::string stale = shown.stale();
            ASSERT_EQ(stale, "") << "round " << round;
        }
    }
}

// Drawing the same pixels again, or white on white, changes nothing and reports nothing; a
// change reports a rectangle about it, not the whole picture.
TEST(Changes, OnlyChangedColoursAreReported)
{
    Canvas c(600, 400);
    Shown shown(c);
    const TPoint curve[] = {{10, 10}, {200, 50}, {400, 300}, {590, 390}};
    c.setpencolor(clWhite);
    c.polyline(curve, 4);
    EXPECT_EQ(shown.take(c), 0);
    c.setpencolor(clBlack);
    c.polyline(curve, 4);
    EXPECT_GE(shown.take(c), 1);
    c.polyline(curve, 4);
    EXPECT_EQ(shown.take(c), 0);
    marker(c, {300, 200});
    Rect rects[Canvas::maxchanges];
    ASSERT_EQ(shown.take(c, rects), 1);
    EXPECT_LE(rects[0].left, 298);
    EXPECT_GE(rects[0].right, 302);
    EXPECT_LE(rects[0].right - rects[0].left, 2 * Canvas::tilesize);
    EXPECT_LE(rects[0].bottom - rects[0].top, 2 * Canvas::tilesize);
    EXPECT_EQ(shown.stale(), "");
}

// One polyline at a time, so that no other call's marks hide a tile it missed: steps of one
// pixel, within a tile, into the next tiles and past them, along tile edges and corners, and
// onto and off the image by a little, on an image whose size is no multiple of a tile.
TEST(Changes, EachPolylinesPixelsAreReported)
{
    Draws draws(11);
    auto uniform = [&](int lo, int hi) { return draws.uniform(lo, hi); };
    Canvas c(77, 53);
    Shown shown(c);
    const int reach[] = {1, Canvas::tilesize - 1, Canvas::tilesize + 1, 2 * Canvas::tilesize + 2, 70};
    for (int round = 0; round < 20000; ++round) {
        c.setpencolor(draws.colour());
        const int step = reach[uniform(0, 4)];
        // Near a tile corner, or anywhere, a few pixels beyond the image at most.
        auto start = [&](int size) {
            return uniform(0, 1) ? uniform(-1, size / Canvas::tilesize) * Canvas::tilesize + uniform(-1, 0)
                                 : uniform(-3, size + 2);
        };
        std::vector<TPoint> v{{start(c.width()), start(c.height())}};
        for (int i = uniform(1, 12); i > 0; --i)
            v.push_back({v.back().X + uniform(-step, step), v.back().Y + uniform(-step, step)});
        c.polyline(v.data(), static_cast<int>(v.size()));
        shown.take(c);
        ASSERT_EQ(shown.stale(), "") << "round " << round;
    }
}

// Sizes with no pixel in one direction still have tiles in the other.
TEST(Changes, AnEmptyImageReportsNothing)
{
    for (const auto& [width, height] : {std::pair{0, 40}, std::pair{40, 0}, std::pair{0, 0}}) {
        Canvas c(width, height);
        marker(c, {2, 2});
        const TPoint line[] = {{0, 0}, {30, 30}};
        c.polyline(line, 2);
        Rect rects[Canvas::maxchanges];
        EXPECT_EQ(c.takechanges(rects), 0) << width << "x" << height;
    }
}
