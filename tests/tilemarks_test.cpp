// Which tile of a row is the next marked, against a look at every tile, while marks are made and
// taken between the questions; and the tiles a line marks, against the pixels the picture draws.
#include "colors.h"
#include "linesteps.h"
#include "lineaxes.h"
#include "picture.h"
#include "tilemarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

TEST(TileMarks, TheNextMarkedTileIsWhatEveryTileSays)
{
    std::mt19937 random(31337);
    constexpr int width = 203, height = 117;
    TileMarks marks;
    marks.resize(width, height);
    auto coordinate = [&](int size) { return std::uniform_int_distribution<int>(-40, size + 40)(random); };
    int marked = 0, unmarked = 0;
    for (int round = 0; round < 400; ++round) {
        const int what = static_cast<int>(random() % 8);
        if (what == 0) {
            const int x = coordinate(width), y = coordinate(height);
            marks.markrect(x, y, x + static_cast<int>(random() % 40), y + static_cast<int>(random() % 30));
        } else if (what == 1) {
            marks.take(static_cast<int>(random() % marks.columns()), static_cast<int>(random() % marks.rows()));
        } else if (what == 2 && round % 50 == 2) {
            for (int ty = 0; ty < marks.rows(); ++ty)
                for (int tx = 0; tx < marks.columns(); ++tx)
                    marks.take(tx, ty);
        }
        const int ty = static_cast<int>(random() % marks.rows());
        for (int tx = 0, next = 0; tx <= marks.columns(); ++tx) {
            next = std::max(next, tx);
            while (next < marks.columns() && !marks.tiles()[ty * marks.columns() + next])
                ++next;
            ASSERT_EQ(marks.nextmarked(tx, ty), next) << "row " << ty << " from column " << tx;
            (next < marks.columns() ? marked : unmarked) += 1;
        }
    }
    EXPECT_GT(marked, 1000);
    EXPECT_GT(unmarked, 1000);
}

namespace {

using Tiles = std::set<std::pair<int, int>>;

// The line's end, near the picture, far past it, or at the ends of the 32-bit range.
TPoint randomend(std::mt19937& random, int width, int height)
{
    auto pick = [&](int size) {
        switch (random() % 4) {
        case 0:
            return std::uniform_int_distribution<int>(-20, size + 20)(random);
        case 1:
            return std::uniform_int_distribution<int>(-3000, size + 3000)(random);
        case 2:
            return std::uniform_int_distribution<int>(-2000000000, 2000000000)(random);
        default: {
            const int ends[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, size, 0, size - 1};
            return ends[random() % 6];
        }
        }
    };
    return {pick(width), pick(height)};
}

// Every step of the line from its start, none skipped, for ends not too far apart: what the
// picture's clipped drawing must equal.
std::vector<TPoint> everystep(TPoint from, TPoint to, int width, int height)
{
    const LineAxes<std::int64_t> axes(from, to);
    std::vector<TPoint> pixels;
    std::int64_t a = axes.a0, b = axes.b0;
    LineSteps<std::int64_t>(axes.major, axes.minor).run(axes.major, [&] {
        const std::int64_t x = axes.xmajor ? a : b, y = axes.xmajor ? b : a;
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels.push_back({static_cast<int>(x), static_cast<int>(y)});
    }, [&](bool carry) {
        a += axes.sa;
        b += carry ? axes.sb : 0;
    });
    return pixels;
}

} // namespace

// A line with an end off the picture marks exactly the tiles of the pixels the picture draws for
// it, and its end's when that is on the picture: every pixel it writes is covered, and its part off
// the picture marks nothing. Lines with both ends on the picture need only cover theirs. Where the
// ends are near enough to walk every step, the drawn pixels are those steps' on the picture.
TEST(TileMarks, ALineMarksTheTilesOfThePixelsItDrawsOnThePicture)
{
    std::mt19937 random(4242);
    int clipped = 0, walked = 0, empty = 0;
    for (auto [width, height] : {std::pair{37, 23}, {203, 117}, {16, 300}, {300, 200}}) {
        Picture picture;
        picture.resize(width, height);
        const Pixel white = topixel(clWhite), black = topixel(clBlack);
        for (int round = 0; round < 1500; ++round) {
            const TPoint from = randomend(random, width, height), to = randomend(random, width, height);
            TileMarks marks;
            marks.resize(width, height);
            marks.markline(from, to);
            picture.line(from, to, black);
            Tiles drawn, marked;
            std::vector<TPoint> pixels;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (picture.at(x, y) != white) {
                        drawn.insert({x >> tileshift, y >> tileshift});
                        pixels.push_back({x, y});
                    }
            picture.line(from, to, white);
            for (int ty = 0; ty < marks.rows(); ++ty)
                for (int tx = 0; tx < marks.columns(); ++tx)
                    if (marks.tiles()[ty * marks.columns() + tx])
                        marked.insert({tx, ty});
            const std::string line = "line (" + std::to_string(from.X) + ", " + std::to_string(from.Y) + ") to (" +
                                     std::to_string(to.X) + ", " + std::to_string(to.Y) + ") on " +
                                     std::to_string(width) + " x " + std::to_string(height);
            for (const auto& tile : drawn)
                ASSERT_TRUE(marked.count(tile)) << line;
            if (picture.onimage(from) && picture.onimage(to))
                continue;
            if (picture.onimage(to))
                drawn.insert({to.X >> tileshift, to.Y >> tileshift});
            ASSERT_EQ(marked, drawn) << line;
            ++clipped;
            empty += pixels.empty();
            if (std::max(std::llabs(std::int64_t{to.X} - from.X), std::llabs(std::int64_t{to.Y} - from.Y)) < 20000) {
                std::vector<TPoint> steps = everystep(from, to, width, height);
                std::sort(steps.begin(), steps.end(), [](TPoint a, TPoint b) { return std::pair{a.Y, a.X} < std::pair{b.Y, b.X}; });
                ASSERT_EQ(pixels.size(), steps.size()) << line;
                for (std::size_t i = 0; i < steps.size(); ++i)
                    ASSERT_TRUE(pixels[i] == steps[i]) << line;
                ++walked;
            }
        }
    }
    // Enough lines of each kind: those crossing the picture, those that miss it, those walked.
    EXPECT_GT(clipped - empty, 1000);
    EXPECT_GT(empty, 500);
    EXPECT_GT(walked, 1000);
}
