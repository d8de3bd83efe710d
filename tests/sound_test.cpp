// The curve's and the control polygon's sound: pinned samples, the same on every processor and in
// every build, and what they carry checked against the drawn vertices: the pitch by zero
// crossings, the pan by the channels' levels, the clicks where the colour changes.
#include "curvefixtures.h"
#include "curvesound.h"
#include "formlayout.h"
#include "fperror.h"
#include "polygonsound.h"
#include "sampleparameter.h"
#include "sweep.h"
#include "tone.h"
#include "voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int areawidth = formlayout::clientwidth - formlayout::panelwidth;
constexpr int areaheight = formlayout::clientheight;

struct Spot {
    int frame;
    int left;
    int right;
};

struct Case {
    std::string name;
    std::vector<TPoint> points;
    int order;
    bool closed;
    int seconds;
    std::uint64_t hash;  // of the curve's samples
    std::vector<Spot> spots;
    std::uint64_t polygonhash;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::uint64_t fnv(const Sound& s)
{
    std::uint64_t h = 14695981039346656037u;
    for (std::int16_t v : s.samples) {
        const auto u = static_cast<std::uint16_t>(v);
        for (int b : {0, 8}) {
            h ^= (u >> b) & 0xFF;
            h *= 1099511628211u;
        }
    }
    return h;
}

CurveState state(const Case& c)
{
    CurveState s = curve(c.points, c.order);
    if (c.closed)
        closepolygon(s);
    return s;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"degree 1", {{40, 400}, {230, 30}, {420, 380}}, 2, false, 3, 0xd77e53746429b657,
         {{26460, 3535, 1464}, {66150, -4184, -4120}, {105840, 337, 783}}, 0x93befb5cc57fb575},
        {"degree 3", {{30, 300}, {100, 60}, {200, 380}, {280, 100}, {360, 250}, {440, 40}}, 4, false, 3,
         0x44505f80b4561203, {{26460, -4043, -2004}, {66150, -1874, -1962}, {105840, -2588, -5386}}, 0xeb3c10e5322e80d},
        {"degree 10",
         {{20, 200}, {60, 30}, {100, 400}, {140, 60}, {180, 380}, {220, 90}, {260, 350}, {300, 120}, {340, 320},
          {380, 150}, {420, 300}, {450, 200}},
         11, false, 3, 0x9e93f1d8929e57cb, {{26460, 951, 404}, {66150, 3651, 3847}, {105840, 903, 2453}}, 0x41b845d7d22cd638},
        {"closed polygon", {{100, 100}, {360, 80}, {400, 330}, {120, 360}, {60, 220}}, 3, true, 4,
         0xe484da416076b189, {{35280, 588, 1628}, {88200, 1896, 2289}, {141120, -1344, -372}}, 0xba4c3c92396488f0},
        {"points at the edges",
         {{0, 0}, {areawidth - 1, 0}, {areawidth - 1, areaheight - 1}, {0, areaheight - 1}, {0, 0}}, 2, false, 6,
         0x1816b579f27a1644, {{52920, 261, 801}, {132300, 0, -5400}, {211680, 3939, 0}}, 0x81906df833470207},
    };
    return table;
}

// The hertz a height is heard at: two octaves up from the bottom row to the top row.
double hertz(double y) { return tone::lowhertz * std::pow(2.0, 2.0 * (areaheight - 1 - y) / (areaheight - 1)); }
double panof(double x) { return x / (areawidth - 1); }

// The mono level a frame carries: the pan splits it in equal power.
double level(const Sound& s, int f) { return std::hypot(s.samples[2 * f], s.samples[2 * f + 1]); }

int crossings(const Sound& s, int from, int to)
{
    int count = 0;
    int sign = 0;
    for (int f = from; f < to; ++f) {
        const int v = s.samples[2 * f] + s.samples[2 * f + 1];
        const int now = v > 0 ? 1 : v < 0 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++count;
        if (now != 0)
            sign = now;
    }
    return count;
}

// The stereo angle of a stretch as a pan position 0 (left) to 1 (right).
double heardpan(const Sound& s, int from, int to)
{
    double left = 0, right = 0;
    for (int f = from; f < to; ++f) {
        left += std::abs(s.samples[2 * f]);
        right += std::abs(s.samples[2 * f + 1]);
    }
    return std::atan2(right, left) / (pi / 2);
}

class SoundOf : public testing::TestWithParam<Case> {};

// Pinned as the golden pixels are: a hash of every sample and a few samples to show a change.
TEST_P(SoundOf, CurveSamplesArePinned)
{
    const Case& c = GetParam();
    const Sound s = curvesound(sweep(state(c)), areawidth, areaheight);
    EXPECT_EQ(s.frames(), c.seconds * Sound::rate);
    EXPECT_EQ(fnv(s), c.hash) << std::hex << "0x" << fnv(s);
    for (const Spot& spot : c.spots) {
        EXPECT_EQ(s.samples[2 * spot.frame], spot.left) << spot.frame;
        EXPECT_EQ(s.samples[2 * spot.frame + 1], spot.right) << spot.frame;
    }
}

TEST_P(SoundOf, PolygonSamplesArePinned)
{
    const CurveState st = state(GetParam());
    const Sound s = polygonsound(st.points.data(), st.lastpoint + 1, areawidth, areaheight);
    EXPECT_EQ(s.frames(), (st.lastpoint + 1) * polygonslotms(st.lastpoint + 1) * Sound::rate / 1000);
    EXPECT_EQ(fnv(s), GetParam().polygonhash) << std::hex << "0x" << fnv(s);
}

// Stretches of 50 ms: each one's pitch and pan lie within those of the vertices it sweeps.
TEST_P(SoundOf, PitchAndPanFollowTheVertices)
{
    const Sweep w = sweep(state(GetParam()));
    const Sound s = curvesound(w, areawidth, areaheight);
    const int stretch = Sound::rate / 20;
    const int frames = s.frames();
    int checked = 0;
    for (int from = 0; from + stretch <= frames; from += stretch) {
        const int first = static_cast<int>(std::int64_t(from) * samplesteps / frames);
        const int last = static_cast<int>(std::int64_t(from + stretch) * samplesteps / frames) + 1;
        double low = 1e9, high = 0, left = 1, right = 0;
        for (int i = first; i <= std::min(last, samplesteps); ++i) {
            low = std::min(low, hertz(w.vertices[i].Y));
            high = std::max(high, hertz(w.vertices[i].Y));
            left = std::min(left, panof(w.vertices[i].X));
            right = std::max(right, panof(w.vertices[i].X));
        }
        const bool clicked = std::any_of(w.spanstarts.begin(), w.spanstarts.end(), [&](int step) {
            const int c = clickframe(step, frames);
            return c < from + stretch && c + clickframes > from;
        });
        if (clicked)
            continue;
        // A count is off by a crossing at either end at most.
        const double heard = crossings(s, from, from + stretch) / 2.0 * Sound::rate / stretch;
        const double slack = Sound::rate / double(stretch);
        EXPECT_GE(heard, low * 0.99 - slack) << GetParam().name << " at frame " << from;
        EXPECT_LE(heard, high * 1.01 + slack) << GetParam().name << " at frame " << from;
        const double p = heardpan(s, from, from + stretch);
        EXPECT_GE(p, left - 0.01) << GetParam().name << " at frame " << from;
        EXPECT_LE(p, right + 0.01) << GetParam().name << " at frame " << from;
        ++checked;
    }
    EXPECT_GT(checked, frames / stretch / 2);
}

// A tone alone never rises above its amplitude; a click does, within its length, at the frame of
// each step where the drawn curve changes colour, and nowhere else.
TEST_P(SoundOf, ClicksMarkTheNewKnotSpans)
{
    const Case& c = GetParam();
    const CurveState st = state(c);
    const Sweep w = sweep(st);
    ASSERT_EQ(static_cast<int>(w.spanstarts.size()), st.lastpoint + 1 - st.order);
    const Sound s = curvesound(w, areawidth, areaheight);
    std::vector<bool> inclick(s.frames());
    for (int step : w.spanstarts) {
        const int at = clickframe(step, s.frames());
        bool heard = false;
        for (int f = at; f < std::min(at + clickframes, s.frames()); ++f) {
            inclick[f] = true;
            heard = heard || level(s, f) > voice::amplitude + 2;
        }
        EXPECT_TRUE(heard) << c.name << ": no click at step " << step;
    }
    for (int f = 0; f < s.frames(); ++f)
        if (!inclick[f] && level(s, f) > voice::amplitude + 2) {
            ADD_FAILURE() << c.name << ": a click at frame " << f << " where no span starts";
            break;
        }
}

// One tone a point, at the point's pitch and pan, and silence between the tones.
TEST_P(SoundOf, PolygonTonesAreThePoints)
{
    const CurveState st = state(GetParam());
    const int count = st.lastpoint + 1;
    const Sound s = polygonsound(st.points.data(), count, areawidth, areaheight);
    const int slot = s.frames() / count;
    for (int i = 0; i < count; ++i) {
        const TPoint p = st.points[i];
        const int from = i * slot + slot / 6, to = i * slot + slot / 2;
        const double heard = crossings(s, from, to) / 2.0 * Sound::rate / (to - from);
        EXPECT_NEAR(heard, hertz(p.Y), hertz(p.Y) * 0.01 + Sound::rate / double(to - from)) << "point " << i;
        EXPECT_NEAR(heardpan(s, from, to), panof(p.X), 0.01) << "point " << i;
        for (int f = i * slot + slot * 2 / 3; f < (i + 1) * slot; ++f)
            ASSERT_EQ(level(s, f), 0) << "point " << i << ", frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, SoundOf, testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// Two octaves from 250 Hz, as the integer table gives them: within a cent of the exact ratio.
TEST(Tone, PitchRisesTwoOctavesInCents)
{
    std::uint32_t previous = 0;
    for (int cents = 0; cents <= tone::topcents; ++cents) {
        const std::uint32_t step = tone::phasestep(cents, Sound::rate);
        const double exact = tone::lowhertz * std::pow(2.0, cents / 1200.0) / Sound::rate * 4294967296.0;
        ASSERT_NEAR(step, exact, exact * 0.0006) << cents;
        ASSERT_GT(step, previous) << cents;
        previous = step;
    }
}

TEST(Tone, SineTableIsTheSine)
{
    for (std::uint32_t i = 0; i < 4096; ++i) {
        const double exact = std::sin(2 * pi * i / 4096) * tone::unit;
        ASSERT_NEAR(tone::sine(i << 20), exact, 1.0) << i;
    }
}

TEST(Sweep, SecondsGrowWithTheLengthOnScreen)
{
    const auto seconds = [](std::vector<TPoint> points) {
        return sweepseconds(sweep(curve(points, 2)), areawidth, areaheight);
    };
    EXPECT_EQ(seconds({{200, 200}, {240, 200}}), 2);
    EXPECT_EQ(seconds({{0, 200}, {464, 200}}), 3);
    EXPECT_EQ(seconds({{0, 0}, {464, 434}, {0, 434}}), 4);
    EXPECT_EQ(seconds({{0, 0}, {464, 434}, {0, 434}, {464, 0}, {0, 0}, {464, 434}, {0, 434}}), 6);
}

TEST(Sweep, TooFewPointsThrowAsTheDrawingDoes)
{
    EXPECT_THROW(sweep(curve({{10, 10}, {20, 20}}, 3)), InvalidOperation);
    EXPECT_THROW(sweep(curve({{10, 10}}, 4)), InvalidOperation);
}

}  // namespace
