// A drawing in layers: the pixels a line is counted at are the pixels it draws, clipped or not,
// and at any time each pixel's colour from the counts is the colour of drawing every layer's
// lines in order over white, for lines crowded enough that hundreds cross one pixel.
#include "canvas.h"
#include "linepixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr int width = 37, height = 23;

TPoint anywhere(std::mt19937& random)
{
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    switch (in(0, 5)) {
    case 0: return {in(INT_MIN, INT_MAX), in(INT_MIN, INT_MAX)};
    case 1: return {in(-60, width + 60), in(-60, height + 60)};
    default: return {in(-2, width + 1), in(-2, height + 1)};
    }
}

std::set<std::ptrdiff_t> drawnby(TPoint from, TPoint to)
{
    Picture p;
    p.resize(width, height);
    p.line(from, to, 0);
    std::set<std::ptrdiff_t> pixels;
    for (std::ptrdiff_t i = 0; i < width * height; ++i)
        if (p.data()[i] == 0)
            pixels.insert(i);
    return pixels;
}

} // namespace

TEST(Layers, ALineIsCountedAtThePixelsItDraws)
{
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        TPoint from = anywhere(random), to = anywhere(random);
        if (round % 7 == 0)
            to = {from.X + static_cast<int>(random() % 3) - 1, from.Y + static_cast<int>(random() % 3) - 1};
        std::multiset<std::ptrdiff_t> visited;
        linepixels(from, to, width, height, [&](std::ptrdiff_t index) { visited.insert(index); });
        const std::set<std::ptrdiff_t> drawn = drawnby(from, to);
        ASSERT_EQ(std::set<std::ptrdiff_t>(visited.begin(), visited.end()), drawn)
            << "(" << from.X << ", " << from.Y << ") - (" << to.X << ", " << to.Y << ")";
        ASSERT_EQ(visited.size(), drawn.size()) << "a pixel visited twice";
    }
}

TEST(Layers, EveryPixelHasTheColourOfItsHighestLayer)
{
    std::mt19937 random(5);
    constexpr TColor colours[Coverage::layers] = {clRed, clGreen, clBlue};
    Canvas c(width, height);
    c.setlayercolours(colours);
    c.setpencolor(clWhite);
    std::vector<std::vector<TPoint>> in[Coverage::layers];
    // The colours drawing every layer's lines in order over white gives; the counts' colours
    // read back by a line over each row.
    auto check = [&](int round) {
        Picture expected;
        expected.resize(width, height);
        for (int layer = 0; layer < Coverage::layers; ++layer)
            for (const std::vector<TPoint>& v : in[layer])
                expected.polyline(v.data(), static_cast<int>(v.size()), topixel(colours[layer]));
        for (int y = 0; y < height; ++y) {
            const TPoint row[] = {{0, y}, {width, y}};
            c.drawcovered(row, 2);
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(c.pixel(x, y), tocolor(expected.at(x, y))) << "round " << round << " at (" << x << ", " << y << ")";
    };
    for (int round = 0; round < 3000; ++round) {
        const int layer = static_cast<int>(random() % Coverage::layers);
        std::vector<std::vector<TPoint>>& lines = in[layer];
        if (lines.empty() || random() % 5 < 3) {
            // Mostly short lines near one corner, so that counts grow into the hundreds.
            std::vector<TPoint> v;
            for (int n = static_cast<int>(random() % 6) + 2; n > 0; --n)
                v.push_back(random() % 4 ? TPoint{static_cast<int>(random() % 6), static_cast<int>(random() % 5)} : anywhere(random));
            c.drawlayer(layer, v.data(), static_cast<int>(v.size()));
            lines.push_back(v);
        } else {
            const std::size_t which = random() % lines.size();
            c.undrawlayer(layer, lines[which].data(), static_cast<int>(lines[which].size()));
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(which));
        }
        if (round % 100 == 99)
            check(round);
    }
}

// After a resize every count is zero, whether the lines were all counted out first (and the counts
// then serve the new size as they are, when it fits them) or not (and they are made again).
TEST(Layers, AResizeLeavesEveryCountZero)
{
    std::mt19937 random(17);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Coverage cover;
    int w = width, h = height, kept = 0, made = 0;  // rounds whose counts may serve the new size, and the others
    cover.resize(w, h);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::vector<TPoint>> lines(static_cast<std::size_t>(in(0, 6)));
        auto count = [&](const std::vector<TPoint>& v, int layer, int delta) {
            std::uint32_t* const counts = cover.counts();
            const std::uint32_t step = Coverage::line(layer) * static_cast<std::uint32_t>(delta);
            polylinepixels(v.data(), static_cast<int>(v.size()), w, h, [&](std::ptrdiff_t i) { counts[i] += step; });
            cover.counted(std::int64_t{delta} * (static_cast<int>(v.size()) - 1));
        };
        for (std::vector<TPoint>& v : lines) {
            v.resize(static_cast<std::size_t>(in(2, 8)));
            for (TPoint& p : v)
                p = anywhere(random);
            count(v, static_cast<int>(&v - lines.data()) % Coverage::layers, 1);
        }
        const bool all = in(0, 3) > 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (all || i % 2)
                count(lines[i], static_cast<int>(i) % Coverage::layers, -1);
        const int pixels = w * h;
        w = in(0, width + 10);
        h = in(0, height + 10);
        (all && w * h <= pixels ? kept : made) += 1;
        cover.resize(w, h);
        const std::uint32_t* const after = cover.counts();
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(after[i], 0u) << "round " << round << " pixel " << i;
    }
    EXPECT_GT(kept, 50);
    EXPECT_GT(made, 50);
}
