// Whether a box holds a marked tile, and which tile of a row is the next marked, against a look
// at every tile, for boxes of one tile to the whole picture and beyond it, while marks are made
// and taken between the questions.
#include "tilemarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace {

bool looked(const TileMarks& m, int width, int height, std::int64_t x1, std::int64_t y1, std::int64_t x2,
            std::int64_t y2)
{
    x1 = std::max<std::int64_t>(x1, 0), y1 = std::max<std::int64_t>(y1, 0);
    x2 = std::min<std::int64_t>(x2, width - 1), y2 = std::min<std::int64_t>(y2, height - 1);
    for (std::int64_t ty = y1 >> tileshift; y1 <= y2 && ty <= y2 >> tileshift; ++ty)
        for (std::int64_t tx = x1 >> tileshift; x1 <= x2 && tx <= x2 >> tileshift; ++tx)
            if (m.tiles()[ty * m.columns() + tx])
                return true;
    return false;
}

} // namespace

TEST(TileMarks, BoxesAndRowsAreWhatEveryTileSays)
{
    std::mt19937 random(31337);
    constexpr int width = 203, height = 117;
    TileMarks marks;
    marks.resize(width, height);
    auto coordinate = [&](int size) { return std::uniform_int_distribution<int>(-40, size + 40)(random); };
    constexpr std::int64_t far = std::numeric_limits<std::int64_t>::max() / 4;
    int yes = 0, no = 0;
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
        for (int q = 0; q < 20; ++q) {
            // Boxes of a tile or a few, of many, and reaching far off the picture.
            const std::int64_t x1 = coordinate(width), y1 = coordinate(height);
            const std::int64_t span = q % 3 == 0 ? 20 : q % 3 == 1 ? 120 : far;
            const std::int64_t x2 = x1 + static_cast<std::int64_t>(random() % 21) + (q % 3 == 2 ? span : 0);
            const std::int64_t y2 = y1 + static_cast<std::int64_t>(random() % (q % 3 == 0 ? 21 : 120));
            const bool expected = looked(marks, width, height, x1, y1, x2, y2);
            ASSERT_EQ(marks.anymarked(x1, y1, x2, y2), expected)
                << "round " << round << ", box (" << x1 << ", " << y1 << ") - (" << x2 << ", " << y2 << ")";
            (expected ? yes : no) += 1;
            ASSERT_EQ(marks.anymarked(-far, y1, x2, y2), looked(marks, width, height, -far, y1, x2, y2));
        }
        const int ty = static_cast<int>(random() % marks.rows());
        for (int tx = 0, next = 0; tx <= marks.columns(); ++tx) {
            next = std::max(next, tx);
            while (next < marks.columns() && !marks.tiles()[ty * marks.columns() + next])
                ++next;
            ASSERT_EQ(marks.nextmarked(tx, ty), next) << "row " << ty << " from column " << tx;
        }
    }
    EXPECT_GT(yes, 500);
    EXPECT_GT(no, 500);
}
