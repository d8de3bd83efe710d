// H on the drawing area: what a listener hears said, what the window is asked to play, and that
// neither the picture nor the state changes; without a sound device the editor says so and goes on.
#include "formfixture.h"

#include "colors.h"
#include "curvesound.h"
#include "key.h"
#include "sweep.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class Listen : public FormTest {
protected:
    // Six points at degree 3, about one area width long: three knot spans, three seconds.
    void sixpoints() { clickall({{30, 300}, {100, 60}, {200, 380}, {280, 100}, {360, 250}, {440, 40}}); }
    bool key(Key k, bool shift = false) { return form.form().key(k, shift); }
    std::vector<Pixel> pixels() const
    {
        const Canvas& c = form.canvas();
        return {c.data(), c.data() + std::size_t(c.width()) * c.height()};
    }
    std::string said() const { return form.announced.empty() ? "" : form.announced.back(); }
};

TEST_F(Listen, TheCurveIsSaidThenPlayedAndNothingIsDrawn)
{
    sixpoints();
    form.form().focusarea(true);
    const std::vector<Pixel> before = pixels();
    const CurveState kept = state;
    ASSERT_TRUE(key(Key::listen));
    EXPECT_EQ(said(), "Playing the curve, degree 3, 6 points, 3 knot spans, 3 seconds.");
    ASSERT_EQ(form.played.size(), 1u);
    EXPECT_EQ(form.saidbeforeplay, form.announced.size());
    const Canvas& c = form.canvas();
    EXPECT_EQ(form.played[0].samples, curvesound(sweep(state), c.width(), c.height()).samples);
    EXPECT_EQ(form.played[0].frames(), 3 * Sound::rate);
    EXPECT_TRUE(pixels() == before);
    EXPECT_TRUE(state.points == kept.points && state.knots == kept.knots && state.order == kept.order);
    EXPECT_TRUE(errors.empty());
}

// The sound sweeps the vertices "Draw B-spline" draws: each is a pixel of the drawn curve but the
// last, which a line's end leaves out; it is the last point.
TEST_F(Listen, TheSweepIsTheDrawnCurve)
{
    sixpoints();
    push(form.Button5);
    const Sweep w = sweep(state);
    ASSERT_EQ(w.vertices.size(), std::size_t(samplesteps + 1));
    EXPECT_EQ(w.vertices.back(), state.points[state.lastpoint]);
    for (std::size_t i = 0; i + 1 < w.vertices.size(); ++i) {
        const TPoint v = w.vertices[i];
        const TColor c = form.canvas().pixel(v.X, v.Y);
        ASSERT_TRUE(c == clRed || c == clBlue) << v.X << ", " << v.Y;
    }
}

TEST_F(Listen, ShiftPlaysThePolygon)
{
    sixpoints();
    form.form().focusarea(true);
    ASSERT_TRUE(key(Key::listen, true));
    EXPECT_EQ(said(), "Playing the control polygon, 6 points, 1.8 seconds.");
    ASSERT_EQ(form.played.size(), 1u);
    EXPECT_EQ(form.played[0].milliseconds(), 1800);
}

// As the error box of "Draw B-spline" would say it, with its cause, and no box.
TEST_F(Listen, TooFewPointsSayWhyNothingPlays)
{
    clickall({{30, 300}, {100, 60}});
    form.form().focusarea(true);
    ASSERT_TRUE(key(Key::listen));
    const std::string nothing = said();
    EXPECT_TRUE(form.played.empty());
    EXPECT_TRUE(errors.empty());
    push(form.Button5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(nothing, "Nothing to play: " + errors[0].text + " A curve of degree 3 needs at least 4 points; there are 2.");
}

TEST_F(Listen, NoPointsNothingToPlay)
{
    form.form().focusarea(true);
    for (bool shift : {false, true}) {
        ASSERT_TRUE(key(Key::listen, shift));
        EXPECT_EQ(said(), "Nothing to play: there are no points.");
    }
    EXPECT_TRUE(form.played.empty());
}

TEST_F(Listen, AnyKeyStopsItAndHRestarts)
{
    sixpoints();
    form.form().focusarea(true);
    key(Key::listen);
    ASSERT_TRUE(form.playing);
    key(Key::right);
    EXPECT_FALSE(form.playing);
    key(Key::listen);
    key(Key::listen, true);
    EXPECT_EQ(form.played.size(), 3u);
    EXPECT_TRUE(form.playing);
    form.form().otherkey();  // a key the area has no use for
    EXPECT_FALSE(form.playing);
    key(Key::listen);
    form.form().focusarea(false);
    EXPECT_FALSE(form.playing);
}

// Said and shown, and the window goes on taking keys and clicks; the next key takes the message away.
TEST_F(Listen, NoSoundDeviceIsSaidAndShown)
{
    form.hasdevice = false;
    sixpoints();
    form.form().focusarea(true);
    ASSERT_TRUE(key(Key::listen));
    ASSERT_GE(form.announced.size(), 2u);
    EXPECT_EQ(form.announced[form.announced.size() - 2], "Playing the curve, degree 3, 6 points, 3 knot spans, 3 seconds.");
    EXPECT_EQ(said(), "No sound device: the sound cannot be played.");
    EXPECT_EQ(form.status, said());
    EXPECT_TRUE(errors.empty());
    const TPoint at = *form.form().keypointer();
    EXPECT_TRUE(key(Key::right));
    EXPECT_EQ(form.status, "");
    EXPECT_EQ(form.form().keypointer()->X, at.X + 1);
    click(20, 20);
    EXPECT_EQ(state.lastpoint, 6);
}

}  // namespace
