// A drag's moves mark for repainting only what can change colour: after every move, a copy of the
// picture kept from the rectangles repainted equals the picture. Curves of many points, so that
// most of a preview stays; moves of a pixel or none, so that whole traces stay; jumps, moves past
// the drawing area, resizes, a polygon and a plot drawn in between.
#include "formfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The picture as a window shows it: what it was told to repaint, copied from the canvas then.
class Shown {
public:
    explicit Shown(FakeWindow& w) : window_(w) {}

    // Copies the rectangles repainted since the last call; a resize keeps the shared part, as a
    // window with static contents does, and paints the new strip.
    void update()
    {
        const Canvas& c = window_.canvas();
        std::vector<Pixel> resized(c.data(), c.data() + static_cast<std::size_t>(c.width()) * c.height());
        for (int y = 0; y < std::min(height_, c.height()); ++y)
            std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, std::min(width_, c.width()),
                        resized.begin() + static_cast<std::ptrdiff_t>(y) * c.width());
        pixels_.swap(resized);
        width_ = c.width();
        height_ = c.height();
        for (const Rect& r : window_.repainted)
            for (int y = std::max(r.top, 0); y < std::min(r.bottom, c.height()); ++y)
                for (int x = std::max(r.left, 0); x < std::min(r.right, c.width()); ++x)
                    pixels_[static_cast<std::size_t>(y) * c.width() + x] = c.data()[static_cast<std::size_t>(y) * c.width() + x];
        window_.repainted.clear();
    }
    // The first pixel where the copy differs from the picture, or "".
    std::string stale() const
    {
        const Canvas& c = window_.canvas();
        const auto at = std::mismatch(pixels_.begin(), pixels_.end(), c.data()).first - pixels_.begin();
        if (static_cast<std::size_t>(at) == pixels_.size())
            return "";
        return "(" + std::to_string(at % c.width()) + ", " + std::to_string(at / c.width()) + ")";
    }

private:
    FakeWindow& window_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace

TEST(NarrowMarks, EveryMoveRepaintsWhatChanged)
{
    std::mt19937 random(3);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 60; ++round) {
        CurveState state;
        DragTables drag;
        FakeWindow window(state, drag);
        TForm1& form = window.form();
        Shown shown(window);
        shown.update();
        const int points = uniform(2, 40);
        for (int i = 0; i < points; ++i) {
            const TPoint p{uniform(0, 464), uniform(0, 434)};
            form.mousedown(p.X, p.Y, true);
            form.mouseup(p.X, p.Y, true);
        }
        state.order = uniform(1, std::min(state.lastpoint + 1, 6));
        if (uniform(0, 1))
            form.run(&TForm1::poligoncontrol);
        shown.update();
        for (int drag = 0; drag < 4; ++drag) {
            const TPoint at = state.points[uniform(0, state.lastpoint)];
            form.mousedown(at.X, at.Y, true);
            TPoint to = at;
            for (int step = 0; step < 25; ++step) {
                const int kind = uniform(0, 9);
                to = kind == 0 ? TPoint{uniform(-50, 520), uniform(-50, 480)}
                               : TPoint{to.X + uniform(-kind / 3, kind / 3), to.Y + uniform(-kind / 3, kind / 3)};
                if (uniform(0, 40) == 0)
                    window.resize(uniform(300, 700), uniform(200, 500));
                form.mousemove(to.X, to.Y);
                shown.update();
                ASSERT_EQ(shown.stale(), "") << "round " << round << " drag " << drag << " step " << step;
            }
            form.mouseup(to.X, to.Y, true);
            if (uniform(0, 3) == 0)
                form.run(&TForm1::bspline);
            shown.update();
        }
    }
}
