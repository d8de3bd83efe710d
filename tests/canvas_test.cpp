#include "canvas.h"
#include "marker.h"
#include "linerule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The canvas as rows of characters: '.' white, 'o' black, '#' any other colour.
std::vector<std::string> picture(const Canvas& c, int x0, int y0, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) {
            const TColor p = c.pixel(x, y);
            row += p == clWhite ? '.' : p == clBlack ? 'o' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

std::set<std::pair<int, int>> drawn(const Canvas& c)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) != clWhite)
                pixels.insert({x, y});
    return pixels;
}

bool allwhite(const Canvas& c) { return drawn(c).empty(); }

// Every pixel in its own colour, so that a row copied to the wrong place shows.
TColor patterncolour(int x, int y) { return 0x010000u * static_cast<TColor>(y + 1) + static_cast<TColor>(x + 1); }

// Every pixel of a 4 x 4 canvas in its pattern colour.
void fillpattern(Canvas& canvas)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            canvas.setbrushcolor(patterncolour(x, y));
            canvas.fillrect(x, y, x + 1, y + 1);
        }
}

} // namespace

TEST(Canvas, StartsWhiteWithBlackPenAndWhiteBrush)
{
    const Canvas c(5, 4);
    EXPECT_TRUE(allwhite(c));
    EXPECT_EQ(c.pencolor(), clBlack);
    EXPECT_EQ(c.brushcolor(), clWhite);
}

TEST(Canvas, MarkerIsARingOutlinedWithThePenAndFilledWithTheBrush)
{
    Canvas c(8, 8);
    c.fillrect(0, 0, 8, 8);
    c.setbrushcolor(clRed);
    c.fillrect(0, 0, 8, 8);  // corners must stay as they were
    c.setbrushcolor(clWhite);
    marker(c, {4, 4});
    EXPECT_EQ(picture(c, 1, 1, 6, 6), (std::vector<std::string>{
        "######",
        "##oo##",
        "#o..o#",
        "#o..o#",
        "##oo##",
        "######",
    }));
}

TEST(Canvas, MarkerErasedByAWhitePen)
{
    Canvas c(10, 10);
    marker(c, {5, 5});
    c.setpencolor(clWhite);
    marker(c, {5, 5});
    EXPECT_TRUE(allwhite(c));
}

TEST(Canvas, EllipseExcludesRightAndBottomEdges)
{
    Canvas c(12, 12);
    c.setbrushcolor(clRed);
    c.ellipse(2, 3, 10, 9);
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(c.pixel(10, y), clWhite);
        EXPECT_EQ(c.pixel(1, y), clWhite);
    }
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(c.pixel(x, 9), clWhite);
        EXPECT_EQ(c.pixel(x, 2), clWhite);
    }
    EXPECT_EQ(c.pixel(6, 3), clBlack);
    EXPECT_EQ(c.pixel(6, 8), clBlack);
    EXPECT_EQ(c.pixel(6, 6), clRed);
}

TEST(Canvas, PolylineSkipsItsLastVertexAndNeedsTwoVertices)
{
    Canvas c(8, 3);
    const TPoint one[] = {{1, 1}};
    c.polyline(one, 1);
    EXPECT_TRUE(allwhite(c));
    const TPoint three[] = {{1, 1}, {4, 1}, {6, 1}};
    c.polyline(three, 3);
    EXPECT_EQ(picture(c, 0, 1, 8, 1), std::vector<std::string>{".ooooo.."});
}

TEST(Canvas, LineToSkipsItsEndPixelAndMovesThePen)
{
    Canvas c(6, 6);
    c.moveto({0, 0});
    c.lineto({4, 2});
    EXPECT_EQ(c.penpos(), (TPoint{4, 2}));
    c.lineto({4, 5});
    EXPECT_EQ(picture(c, 0, 0, 6, 6), (std::vector<std::string>{
        "o.....",
        ".oo...",
        "...oo.",
        "....o.",
        "....o.",
        "......",
    }));
}

TEST(Canvas, FillRectIsClippedAndHalfOpen)
{
    Canvas c(4, 3);
    c.setbrushcolor(clBlue);
    c.fillrect(-100, 1, 2, 100);
    EXPECT_EQ(picture(c, 0, 0, 4, 3), (std::vector<std::string>{"....", "##..", "##.."}));
}

TEST(Canvas, DrawingAgainInWhiteErasesExactlyWhatWasDrawn)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> coordinate(-40, 140);
    for (int round = 0; round < 200; ++round) {
        Canvas c(100, 80);
        std::vector<TPoint> vertices(2 + random() % 8);
        for (TPoint& v : vertices)
            v = {coordinate(random), coordinate(random)};
        c.polyline(vertices.data(), static_cast<int>(vertices.size()));
        c.setpencolor(clWhite);
        c.polyline(vertices.data(), static_cast<int>(vertices.size()));
        ASSERT_TRUE(allwhite(c)) << "round " << round;
    }
}

// A line clipped by the image draws the same pixels as on an image large enough to hold it.
TEST(Canvas, ClippingKeepsThePixelsOfTheWholeLine)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> coordinate(-200, 300);
    for (int round = 0; round < 300; ++round) {
        const TPoint a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
        Canvas small(100, 80), large(500, 500);
        small.moveto(a);
        small.lineto(b);
        large.moveto({a.X + 200, a.Y + 200});
        large.lineto({b.X + 200, b.Y + 200});
        ASSERT_EQ(picture(small, 0, 0, 100, 80), picture(large, 200, 200, 100, 80)) << "round " << round;
    }
}

TEST(Canvas, FarCoordinatesAreSafe)
{
    Canvas c(20, 20);
    c.moveto({INT_MIN, INT_MIN});
    c.lineto({INT_MAX, INT_MAX});
    std::set<std::pair<int, int>> diagonal;
    for (int i = 0; i < 20; ++i)
        diagonal.insert({i, i});
    EXPECT_EQ(drawn(c), diagonal);

    Canvas d(20, 20);
    d.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // white inside: covers the whole image
    marker(d, {INT_MAX, INT_MAX});
    marker(d, {INT_MIN, INT_MIN});
    const TPoint far[] = {{INT_MIN, 5}, {INT_MAX, 5}, {INT_MAX, INT_MIN}};
    d.polyline(far, 3);
    EXPECT_EQ(d.pixel(0, 5), clBlack);
    EXPECT_EQ(d.pixel(19, 5), clBlack);
}

// The pixels inside every size of a sequence survive it and all others come back white,
// also through sizes that hold no pixel at all.
TEST(Canvas, ResizeKeepsWhatEverySizeSharedAndAddsWhite)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sizes;
    };
    const std::vector<Case> cases = {
        {"wider and taller", {{6, 5}}},
        {"narrower, then wider", {{2, 4}, {6, 4}}},
        {"shorter, then taller", {{4, 1}, {4, 6}}},
        {"through no width", {{0, 4}, {6, 5}}},
        {"through no height", {{4, 0}, {6, 5}}},
        {"through nothing", {{0, 0}, {3, 3}}},
        {"from no width to no height", {{0, 4}, {4, 0}, {5, 5}}},
        {"negative sizes hold nothing", {{-3, 4}, {4, -1}, {4, 4}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        fillpattern(canvas);
        int keptwidth = 4, keptheight = 4;
        for (auto [width, height] : c.sizes) {
            canvas.resize(width, height);
            ASSERT_EQ(canvas.width(), std::max(width, 0)) << c.name;
            ASSERT_EQ(canvas.height(), std::max(height, 0)) << c.name;
            keptwidth = std::min(keptwidth, canvas.width());
            keptheight = std::min(keptheight, canvas.height());
        }
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                ASSERT_EQ(canvas.pixel(x, y), x < keptwidth && y < keptheight ? patterncolour(x, y) : clWhite)
                    << c.name << " at " << x << "," << y;
    }
}

// A page's picture, whose size the system changes unasked: what a smaller size cut off comes
// back when it grows again, what was drawn meanwhile wins, and a whole fill drops what was kept.
// A window that paints each new strip from the picture after a resize, as windows do, and the
// changes taken after each step, shows the picture throughout.
TEST(Canvas, ResizeKeepingBringsBackWhatASmallerSizeCut)
{
    enum class Step { none, drawn, cleared };  // after the first size: a black pixel at (1, 1), a white fill
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sizes;
        Step step;
        bool clearedatend;  // the whole picture filled white after the last size
    };
    const std::vector<Case> cases = {
        {"wider and taller", {{6, 5}}, Step::none, false},
        {"narrower, then wider", {{2, 4}, {6, 4}}, Step::none, false},
        {"shorter, then taller", {{4, 1}, {4, 6}}, Step::none, false},
        {"smaller, then narrower and taller, then larger", {{2, 2}, {1, 5}, {5, 5}}, Step::none, false},
        {"through nothing", {{0, 0}, {3, 3}, {5, 5}}, Step::none, false},
        {"negative sizes hold nothing", {{-3, 4}, {4, -1}, {4, 4}}, Step::none, false},
        {"drawn on while smaller", {{2, 2}, {4, 4}}, Step::drawn, false},
        {"cleared while smaller", {{2, 2}, {4, 4}}, Step::cleared, false},
        {"cleared after growing again", {{2, 2}, {4, 4}}, Step::none, true},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        fillpattern(canvas);
        // The window: what it shows, row after row, the canvas's width a row.
        std::vector<TColor> window;
        int shownwidth = 0, shownheight = 0;
        const auto paint = [&](const Rect& r) {
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    window[static_cast<std::size_t>(y) * canvas.width() + x] = canvas.pixel(x, y);
        };
        const auto resized = [&] {
            std::vector<TColor> now(static_cast<std::size_t>(canvas.width()) * canvas.height(), clWhite);
            for (int y = 0; y < std::min(shownheight, canvas.height()); ++y)
                for (int x = 0; x < std::min(shownwidth, canvas.width()); ++x)
                    now[static_cast<std::size_t>(y) * canvas.width() + x] = window[static_cast<std::size_t>(y) * shownwidth + x];
            window.swap(now);
            paint({shownwidth, 0, canvas.width(), canvas.height()});
            paint({0, shownheight, std::min(shownwidth, canvas.width()), canvas.height()});
            shownwidth = canvas.width();
            shownheight = canvas.height();
        };
        const auto taken = [&] {
            Rect rects[Canvas::maxchanges];
            const int count = canvas.takechanges(rects);
            std::for_each(rects, rects + count, paint);
        };
        const auto fill = [&](TColor colour, int x1, int y1, int x2, int y2) {
            canvas.setbrushcolor(colour);
            canvas.fillrect(x1, y1, x2, y2);
            taken();
        };
        resized();
        taken();
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            canvas.resizekeeping(c.sizes[i].first, c.sizes[i].second);
            ASSERT_EQ(canvas.width(), std::max(c.sizes[i].first, 0)) << c.name;
            ASSERT_EQ(canvas.height(), std::max(c.sizes[i].second, 0)) << c.name;
            resized();
            taken();
            if (i == 0 && c.step == Step::drawn)
                fill(clBlack, 1, 1, 2, 2);
            if (i == 0 && c.step == Step::cleared)
                fill(clWhite, 0, 0, canvas.width(), canvas.height());
        }
        if (c.clearedatend)
            fill(clWhite, 0, 0, canvas.width(), canvas.height());
        const bool cleared = c.step == Step::cleared || c.clearedatend;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const TColor want = c.step == Step::drawn && x == 1 && y == 1 ? clBlack
                                    : x < 4 && y < 4 && !cleared ? patterncolour(x, y)
                                                                 : clWhite;
                ASSERT_EQ(canvas.pixel(x, y), want) << c.name << " at " << x << "," << y;
                ASSERT_EQ(window[static_cast<std::size_t>(y) * canvas.width() + x], want)
                    << c.name << ": the window shows otherwise at " << x << "," << y;
            }
    }
}

// Every line's pixels by the rule itself.
std::set<std::pair<int, int>> rulepixels(TPoint a, TPoint b, int w, int h)
{
    std::set<std::pair<int, int>> expected;
    forlinepixels(a, b, w, h, [&](int x, int y) { expected.insert({x, y}); });
    return expected;
}

// Short and long, clipped or not.
TEST(Canvas, LinesFollowTheClosedFormRule)
{
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        const int reach = round % 2 ? 60 : 400;
        std::uniform_int_distribution<int> coordinate(-reach, 100 + reach), step(-2, 2);
        const TPoint a{coordinate(random), coordinate(random)};
        const TPoint b = round % 3 ? TPoint{coordinate(random), coordinate(random)}
                                   : TPoint{a.X + step(random), a.Y + step(random)};
        Canvas c(100, 80), polyline(100, 80);
        c.moveto(a);
        c.lineto(b);
        const TPoint ends[] = {a, b};
        polyline.polyline(ends, 2);
        ASSERT_EQ(drawn(polyline), drawn(c)) << "round " << round;
        ASSERT_EQ(drawn(c), rulepixels(a, b, 100, 80))
            << "round " << round << ": (" << a.X << "," << a.Y << ") to (" << b.X << "," << b.Y << ")";
    }
}

// Lines with both ends on the image take a path of their own: every direction and length up to
// 40 pixels, from either end.
TEST(Canvas, LinesOnTheImageFollowTheRuleInEveryDirection)
{
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const TPoint a{40, 40}, b{40 + dx, 40 + dy};
            Canvas c(81, 81);
            const TPoint ends[] = {a, b};
            c.polyline(ends, 2);
            ASSERT_EQ(drawn(c), rulepixels(a, b, 81, 81)) << "to (" << b.X << "," << b.Y << ")";
        }
}

// A polyline is its segments' lines: long and neighbouring steps, repeated vertices and
// vertices off the image, in any order, each line starting where the one before ended.
TEST(Canvas, PolylineDrawsTheLinesOfItsSegments)
{
    std::mt19937 random(23);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> far(-30, 110), near(-1, 1), kind(0, 3);
        std::vector<TPoint> vertices{{far(random), far(random)}};
        for (int i = 0; i < 40; ++i) {
            const TPoint last = vertices.back();
            vertices.push_back(kind(random) ? TPoint{far(random), far(random)}
                                            : TPoint{last.X + near(random), last.Y + near(random)});
        }
        Canvas c(80, 80);
        c.polyline(vertices.data(), static_cast<int>(vertices.size()));
        std::set<std::pair<int, int>> expected;
        for (std::size_t i = 1; i < vertices.size(); ++i) {
            const auto line = rulepixels(vertices[i - 1], vertices[i], 80, 80);
            expected.insert(line.begin(), line.end());
        }
        ASSERT_EQ(drawn(c), expected) << "round " << round;
    }
}

// The marker is stamped, not rasterised: it must still be the ellipse's pixels, also where the
// image clips it.
TEST(Canvas, MarkerIsTheEllipseInItsRectangle)
{
    for (int y = -3; y <= 8; ++y)
        for (int x = -3; x <= 8; ++x) {
            Canvas stamped(6, 6), drawn(6, 6);
            for (Canvas* c : {&stamped, &drawn}) {
                c->setbrushcolor(clBlue);
                c->fillrect(0, 0, 6, 6);
                c->setpencolor(clRed);
                c->setbrushcolor(clGreen);
            }
            marker(stamped, {x, y});
            drawn.ellipse(x - 2, y - 2, x + 2, y + 2);
            for (int py = 0; py < 6; ++py)
                for (int px = 0; px < 6; ++px)
                    ASSERT_EQ(stamped.pixel(px, py), drawn.pixel(px, py)) << "marker at " << x << "," << y;
        }
}
