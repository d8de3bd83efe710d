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

// The same events in two windows; the twin is resized to its own size before each move, which
// leaves its picture as it is but makes the move draw its whole preview again.
struct Twins {
    CurveState state, twinstate;
    DragTables drag, twindrag;
    FakeWindow window{state, drag}, twin{twinstate, twindrag};

    template <class Event>
    void both(Event event)
    {
        event(window);
        event(twin);
    }
    void mousemove(TPoint to)
    {
        twin.resize(twin.width(), twin.height());
        both([&](FakeWindow& w) { w.form().mousemove(to.X, to.Y); });
    }
    bool same() const
    {
        const Canvas &a = window.canvas(), &b = twin.canvas();
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.data(), a.data() + static_cast<std::size_t>(a.width()) * a.height(), b.data());
    }
};

} // namespace

TEST(NarrowMarks, EveryMoveDrawsTheWholeMovesPictureAndRepaintsWhatChanged)
{
    std::mt19937 random(3);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 80; ++round) {
        Twins twins;
        FakeWindow& window = twins.window;
        CurveState& state = twins.state;
        Shown shown(window);
        shown.update();
        // Many points close together, so that kept lines cross the changed ones and the markers.
        const int points = uniform(2, round % 4 == 0 ? 150 : 40);
        const int spread = uniform(60, 464);
        for (int i = 0; i < points; ++i) {
            const TPoint p{uniform(0, spread), uniform(0, std::min(spread, 434))};
            twins.both([&](FakeWindow& w) {
                w.form().mousedown(p.X, p.Y, true);
                w.form().mouseup(p.X, p.Y, true);
            });
        }
        // Some of high order, whose traces crowd into a knot where they cross one another.
        const int order = uniform(1, std::min(state.lastpoint + 1, round % 5 == 1 ? 40 : 6));
        state.order = twins.twinstate.order = order;
        if (uniform(0, 1))
            twins.both([](FakeWindow& w) { w.form().run(formlayout::Command::poligoncontrol); });
        shown.update();
        for (int drag = 0; drag < 4; ++drag) {
            const TPoint at = state.points[uniform(0, state.lastpoint)];
            twins.both([&](FakeWindow& w) { w.form().mousedown(at.X, at.Y, true); });
            TPoint to = at;
            for (int step = 0; step < 25; ++step) {
                const int kind = uniform(0, 9);
                to = kind == 0 ? TPoint{uniform(-50, 520), uniform(-50, 480)}
                               : TPoint{to.X + uniform(-kind / 3, kind / 3), to.Y + uniform(-kind / 3, kind / 3)};
                if (uniform(0, 40) == 0) {
                    const int width = uniform(300, 700), height = uniform(200, 500);
                    twins.both([&](FakeWindow& w) { w.resize(width, height); });
                }
                twins.mousemove(to);
                shown.update();
                ASSERT_TRUE(twins.same()) << "round " << round << " drag " << drag << " step " << step;
                ASSERT_EQ(shown.stale(), "") << "round " << round << " drag " << drag << " step " << step;
            }
            twins.both([&](FakeWindow& w) { w.form().mouseup(to.X, to.Y, true); });
            if (uniform(0, 3) == 0)
                twins.both([](FakeWindow& w) { w.form().run(formlayout::Command::bspline); });
            shown.update();
        }
    }
}
