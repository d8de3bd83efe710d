// Which tile of a row is the next marked, against a look at every tile, while marks are made and
// taken between the questions.
#include "tilemarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
