/*
 * Generates a fixed list of curves from one seeded generator, samples each and condenses what the
 * sampler reports into one text line for comparison with pinned text. Each curve becomes a curve
 * state with knots, the sampler walks it step by step, and a record counts and hashes the vertices
 * that move. All randomly placed curves draw from the same number stream in list order, so an
 * added, dropped or reordered draw changes the points of later ones and breaks their pinned lines.
 */
#include "goldencurves.h"

#include "knots.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// splitmix64: the same numbers from every compiler and library.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = state_ += 0x9e3779b97f4a7c15u;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    std::int32_t between(std::int64_t low, std::int64_t high)  // inclusive
    {
        // The 64-bit arguments matter for the full int32 range, whose width of 4294967296 would
        // wrap to 0 in 32 bits and make the remainder a division by zero. The standard library's
        // distributions may give different numbers from one implementation to another, hence the
        // plain remainder.
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(next() % std::uint64_t(high - low + 1)));
    }

private:
    std::uint64_t state_;
};

using Maker = std::vector<TPoint> (*)(Numbers&, int);

std::vector<TPoint> made(Numbers& numbers, int count, std::int64_t low, std::int64_t high)
{
    std::vector<TPoint> points(count);
    // Braced initialisers are evaluated left to right, so X takes the earlier number and Y the
    // next with every compiler.
    for (TPoint& p : points)
        p = {numbers.between(low, high), numbers.between(low, high)};
    return points;
}

std::vector<TPoint> ordinary(Numbers& numbers, int count) { return made(numbers, count, -100, 900); }

std::vector<TPoint> vertical(Numbers& numbers, int count)
{
    std::vector<TPoint> points = ordinary(numbers, count);
    // The X numbers are drawn and then overwritten, so this set uses up as much of the stream as
    // an ordinary one.
    for (TPoint& p : points)
        p.X = 360;
    return points;
}

std::vector<TPoint> horizontal(Numbers& numbers, int count)
{
    std::vector<TPoint> points = ordinary(numbers, count);
    for (TPoint& p : points)
        p.Y = 240;
    return points;
}

std::vector<TPoint> repeated(Numbers& numbers, int count)
{
    std::vector<TPoint> points = ordinary(numbers, count);
    // Points coincide in pairs: of five, 1 copies 0 and 3 copies 2, while 4 stays single.
    for (int i = 1; i < count; i += 2)
        points[i] = points[i - 1];
    return points;
}

std::vector<TPoint> allbutone(Numbers& numbers, int count)
{
    std::vector<TPoint> points(count, TPoint{300, 200});
    // One number per statement: the order of evaluation is then the same for every compiler.
    const std::uint64_t odd = numbers.next() % count;
    const std::int32_t x = numbers.between(0, 800);
    points[odd] = {x, numbers.between(0, 600)};
    return points;
}

std::vector<TPoint> onepixel(Numbers&, int count) { return std::vector<TPoint>(count, TPoint{7, 9}); }

std::vector<TPoint> diagonal(Numbers&, int count)
{
    std::vector<TPoint> points(count);
    for (int i = 0; i < count; ++i)
        points[i] = {3 * i, 3 * i + 1};
    return points;
}

// Coordinates on a coarse grid make many values exact integers or land just beside them.
std::vector<TPoint> grid(Numbers& numbers, int count)
{
    // The cells 0 to 12 scale to X from 0 to 768 in steps of 64 and Y from 0 to 120 in steps of
    // 10.
    std::vector<TPoint> points = made(numbers, count, 0, 12);
    for (TPoint& p : points)
        p = {64 * p.X, 10 * p.Y};
    return points;
}

std::vector<TPoint> negative(Numbers& numbers, int count) { return made(numbers, count, -1000, 0); }

std::vector<TPoint> huge(Numbers& numbers, int count) { return made(numbers, count, INT_MIN, INT_MAX); }

std::vector<TPoint> extremes(Numbers& numbers, int count)
{
    std::vector<TPoint> points(count);
    for (TPoint& p : points)
        p = {numbers.next() % 2 ? INT_MAX : INT_MIN, numbers.next() % 2 ? INT_MAX : INT_MIN};
    return points;
}

std::vector<TPoint> nearlimit(Numbers& numbers, int count) { return made(numbers, count, INT_MAX - 1000, INT_MAX); }

struct PointSet {
    const char* name;
    Maker make;
    std::vector<int> orders;
};

} // namespace

std::vector<GoldenCurve> goldencurves()
{
    Numbers numbers(20261216);
    std::vector<GoldenCurve> curves;
    // Every order, each with as many points as it may have up to the table's 201.
    for (int k = 1; k <= maxpoints; ++k)
        curves.push_back({"ordinary", k, ordinary(numbers, numbers.between(k, maxpoints))});
    // With exactly as many points as its order, a clamped curve has a single span and is a Bézier
    // curve.
    for (int k : {2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 201})
        curves.push_back({"bezier", k, ordinary(numbers, k)});

    // The degenerate sets fall back to extended on most samples: their highest orders are few.
    const std::vector<int> low = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 16, 24, 32, 50};
    std::vector<int> wide = low;
    wide.insert(wide.end(), {100, 201});
    const PointSet sets[] = {
        {"vertical", vertical, wide},   {"horizontal", horizontal, wide}, {"repeated", repeated, wide},
        {"allbutone", allbutone, low},  {"onepixel", onepixel, low},      {"diagonal", diagonal, low},
        {"grid", grid, wide},           {"negative", negative, low},      {"huge", huge, wide},
        {"extremes", extremes, low},    {"nearlimit", nearlimit, low},
    };
    for (const PointSet& set : sets)
        for (int k : set.orders) {
            // Orders from 100 up take no number for the count; order 50 gets 50 to 80 points. A
            // statement of its own fixes this draw before those of the points.
            const int count = k >= 100 ? k : std::min(maxpoints, k + numbers.between(0, 30));
            curves.push_back({set.name, k, set.make(numbers, count)});
        }
    // The sampler's own example of a value just below an integer: X = 360 everywhere, order 6.
    curves.push_back({"vertical", 6, vertical(numbers, 8)});
    curves.push_back({"vertical", 6, vertical(numbers, 201)});
    return curves;
}

CurveState goldenstate(const GoldenCurve& curve)
{
    // lastpoint is an index, so -1 means no points yet. The knots come last, once points and order
    // are set.
    CurveState s;
    s.lastpoint = -1;
    for (TPoint p : curve.points)
        appendpoint(s, p.X, p.Y);
    s.order = curve.order;
    buildknots(s);
    return s;
}

std::vector<Trace> goldentraces(int order)
{
    // Order 1 has only level 0; the general case would ask for level -1.
    if (order == 1)
        return {{0, 0}};
    // The curve's own vertex and the two it is blended from: for order 4, level 3 and both
    // neighbours on level 2.
    return {{order - 1, 0}, {order - 2, 0}, {order - 2, 1}};
}

// FNV-1a over 32-bit words.
void PixelRecord::mix(std::uint64_t value)
{
    // Takes the low 32 bits, lowest byte first, so the hash doesn't depend on the machine's byte
    // order.
    for (int byte = 0; byte < 4; ++byte) {
        hash_ ^= (value >> (8 * byte)) & 0xff;
        hash_ *= 1099511628211u;
    }
}

// Marks the step, so that the same vertex moving one step later gives another hash. Neither marker
// can pass for the small trace number that opens a vertex entry.
void PixelRecord::step(bool spanchanged) { mix(spanchanged ? 0xfffffffe : 0xffffffff); }

void PixelRecord::vertex(int trace, TPoint v)
{
    ++counts_[trace];
    mix(static_cast<std::uint32_t>(trace));
    mix(static_cast<std::uint32_t>(v.X));
    mix(static_cast<std::uint32_t>(v.Y));
}

std::string PixelRecord::text() const
{
    std::string line;
    for (int count : counts_)
        line += std::to_string(count) + " ";
    // Sixteen hex digits and the terminator.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(hash_));
    return line + hash;
}

std::string sampledpixels(const GoldenCurve& curve)
{
    const CurveState s = goldenstate(curve);
    const std::vector<Trace> traces = goldentraces(curve.order);
    CurveSampler sampler(s, traces.data(), traces.size());
    PixelRecord record(static_cast<int>(traces.size()));
    // The sampler already stands on step 0, so the starting vertices go in without a step marker.
    for (std::size_t t = 0; t < traces.size(); ++t)
        record.vertex(static_cast<int>(t), sampler.vertex(static_cast<int>(t)));
    // A step is recorded even when no vertex moved in it.
    while (sampler.next()) {
        record.step(sampler.spanchanged());
        for (std::size_t t = 0; t < traces.size(); ++t)
            if (sampler.moved(static_cast<int>(t)))
                record.vertex(static_cast<int>(t), sampler.vertex(static_cast<int>(t)));
    }
    return record.text();
}

std::string goldenline(const GoldenCurve& curve, const std::string& pixels)
{
    return curve.name + " " + std::to_string(curve.order) + " " + std::to_string(curve.points.size()) + " " + pixels;
}
