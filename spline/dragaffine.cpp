#include "dragaffine.h"

#include "fperror.h"
#include "pixellanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

// Why rest + weight * P may stand in for the extended recursion.
//
// Notation as in fastdeboor.cpp: e = 2^-53, f = 2^-64, a request of level L >= 1 at the sample's
// extended parameter u, exact values those of the recursion with the exact alphas of that u.
// The exact recursion is linear in its level-0 values, so with g the moved point the exact value
// is x = rho + omega P: rho that of the points with P_g = 0, omega that of the level-0 values 1
// at g and 0 elsewhere. The alphas lie in [0, 1], so omega lies in [0, 1] and |rho| <= M, M the
// largest magnitude of the points other than g.
// The double triangle of fastdeboor.cpp over those level-0 values gives rest and weight with
// |rest - rho| <= 13.8 L e M and |weight - omega| <= 13.8 L e. A move computes
// y = fl(weight P + rest), fused or not: |weight P| <= 1.001 |P| and |y| <= 1.001 S with
// S = M + |P|, so the roundings add at most 1.001 e |P| + 1.001 e S, and
// |y - x| <= (13.8 L + 2.01) e S. The extended recursion lies within 0.01 L e S of x (the
// bound of fastdeboor.cpp with M replaced by S, which bounds every level-0 value).
// Hence |y - extended| <= (13.81 L + 2.01) e S. The bound, (16 L + 8) e S, is exact in double:
// S is a sum of integers below 2^32 and (16 L + 8) S stays below 2^53. Its spare
// 2.19 L e S + 5.99 e S covers the rounding of y -/+ bound, at most e (|y| + bound) < 1.01 e S
// each side, and truncation agreeing at both ends fixes the pixel as in fastdeboor.cpp. Level 0
// is the point itself: weight is 0 or 1 and rest 0 or the point, so y is exact and the bound 0.
//
// Where omega is exactly 0 the extended value does not depend on P_g at all: omega is 0 only
// through alphas that are exactly 0 or 1, which happens only at a parameter on a knot, and the
// extended alpha = fl(fl(u - U[i]) / D) is 0 or 1 at just the same entries (u - U[i] is exact,
// and below D the quotient stays below 1 - 2^-64). Products with those exact zeros vanish, up to
// the sign of a zero, which truncation ignores. Such samples keep their first pixels, like the
// samples whose triangles do not hold g.
//
// The hypotheses beyond those of fastdeboor.cpp, whose asserts hold its own: S <= 2^32, the
// coordinates being 32-bit, and L <= maxpoints - 1, so (16 L + 8) S < 2^53; the same L keeps
// 13.8 L e below 0.001, so |weight| <= 1.001; a parameter on a knot is a numerator that 1000
// divides, the sampling rule having 1000 steps; and D <= maxknots, so (D - 1) / D = 1 - 1 / D
// rounds below 1.
//
// Why an extended evaluation at one position of the moved point decides pixels at others.
//
// While the drag holds, a live coordinate's extended value is a non-decreasing function of P,
// the moved point's coordinate. Level 0 is P itself, exactly, or a point that stays. An entry is
// fl(fl(here alpha) + fl(fl(1 - alpha) below)): in span j every index i of the triangle has
// U[i] <= u <= U[i + k - r], so 0 <= fl(u - U[i]) <= D, and alpha and fl(1 - alpha) lie in
// [0, 1], rounding to nearest being non-decreasing with 0 and 1 representable. A product by a
// non-negative constant, a sum and their rounding are non-decreasing, so by induction is every
// entry, the only entries that depend on P being in its reach. Truncation toward zero is
// non-decreasing too. So the pixel at P is at least that at any P' <= P evaluated before and at
// most that at any P'' >= P, and, by the bound above, between trunc(fl(y - bound)) and
// trunc(fl(y + bound)). Where these meet, they are the pixel (PixelAnchors). The software
// type gives the x87 unit's bits, so the same holds for it.
static_assert(std::numeric_limits<decltype(TPoint::X)>::digits <= 31 &&
                  std::numeric_limits<decltype(TPoint::Y)>::digits <= 31,
              "S <= 2^32");
static_assert((16.0 * (maxpoints - 1) + 8) * 0x1p32 < 0x1p53, "affinebound is exact in double");
static_assert(13.8 * (maxpoints - 1) * 0x1p-53 <= 0.001, "|weight P| <= 1.001 |P|");
static_assert(samplesteps == 1000, "a parameter on a knot is a numerator that 1000 divides");
static_assert(1.0 / maxknots > 0x1p-64, "an alpha below 1 stays below 1 in extended");

namespace {

double magnitude(std::int32_t c) { return std::fabs(double(c)); }

// The multiply-add and the pixel interval of a run of samples of one trace, in whole lanes.
WIDESTVECTORS
bool combinelanes(const double* weight, const double* rest, int count, double p, double bound, std::int32_t* pixel,
                  std::int32_t* decided)
{
    const Lanes P = Lanes{} + p, B = Lanes{} + bound;
    auto lanes = [&](int i, Pixels& px, Pixels& d) {
        Lanes w, r;
        std::memcpy(&w, weight + i, sizeof w);
        std::memcpy(&r, rest + i, sizeof r);
        d = Pixels{};
        truncate(w * P + r, B, px, d, 1);
    };
    Pixels open = Pixels{};
    int i = 0;
    for (; i + fastlanes <= count; i += fastlanes) {
        Pixels px, d;
        lanes(i, px, d);
        std::memcpy(pixel + i, &px, sizeof px);
        std::memcpy(decided + i, &d, sizeof d);
        open |= d == 0;
    }
    bool undecided = false;
    if (i < count) {
        // The steps after the run keep theirs.
        Pixels px, d;
        lanes(i, px, d);
        for (int l = 0; i + l < count; ++l) {
            pixel[i + l] = px[l];
            decided[i + l] = d[l];
            undecided = undecided || d[l] == 0;
        }
    }
    for (int l = 0; l < fastlanes; ++l)
        undecided = undecided || open[l];
    return undecided;
}

} // namespace

bool DragAffine::sample(const CurveState& s, const Trace* traces, int count, TPoint* const* tables,
                        std::int32_t* last)
{
    if (count < 1 || count > maxtraces || s.order < 1 || s.order > s.lastpoint + 1)
        throw InvalidOperation();
    fallback_.clear();
    moved_.nextmove();
    const bool first = !holds(s, traces, count);
    if (first && !build(s, traces, count))
        return false;
    const TPoint p = s.points[grabbed_];
    const bool x = !currentx_ || p.X != lastx_, y = !currenty_ || p.Y != lasty_;
    currentx_ = currentx_ && !x;
    currenty_ = currenty_ && !y;
    const unsigned openx = x ? combine(p.X, restx_, pixelx_, decidedx_, magnitudex_) : 0;
    const unsigned openy = y ? combine(p.Y, resty_, pixely_, decidedy_, magnitudey_) : 0;
    if (first) {
        settle(s);
        valid_ = true;
    } else if (openx | openy) {
        evaluateopen(s, openx, openy);
    }
    currentx_ = currenty_ = true;
    lastx_ = p.X;
    lasty_ = p.Y;
    assemble(tables, last);
    return true;
}

// Everything but the moved point as at the first move.
bool DragAffine::holds(const CurveState& s, const Trace* traces, int count) const
{
    if (!valid_ || s.lastpoint != lastpoint_ || s.order != order_ || s.grabbed != grabbed_ || count != count_ ||
        !std::equal(traces, traces + count, traces_.begin()))
        return false;
    for (int i = 0; i <= lastpoint_; ++i)
        if (i != grabbed_ && s.points[i] != others_[i])
            return false;
    for (int i = 0; i <= lastpoint_ + order_; ++i)
        if (s.knots[i] != extended(knots_.data()[i]))
            return false;
    return true;
}

bool DragAffine::build(const CurveState& s, const Trace* traces, int count)
{
    valid_ = false;
    const int k = s.order;
    for (int t = 0; t < count; ++t)
        if (traces[t].level < 0 || traces[t].shift < 0 || traces[t].level + traces[t].shift > k - 1)
            return false;
    if (s.grabbed < 0 || s.grabbed > s.lastpoint || !knots_.take(s))
        return false;
    lastpoint_ = s.lastpoint;
    order_ = k;
    grabbed_ = s.grabbed;
    count_ = count;
    std::copy(traces, traces + count, traces_.begin());
    others_ = s.points;
    others_[grabbed_] = {0, 0};

    if (!evaluatespans())
        return false;
    magnitudex_ = magnitudey_ = 0;
    for (int i = 0; i <= lastpoint_; ++i) {
        magnitudex_ = std::max(magnitudex_, magnitude(others_[i].X));
        magnitudey_ = std::max(magnitudey_, magnitude(others_[i].Y));
    }
    findlive();
    for (int t = 0; t < count_; ++t)
        for (int step = livebegin_[t]; step < liveend_[t]; ++step) {
            anchorsx_[t][step].clear();
            anchorsy_[t][step].clear();
        }
    moved_.forget();
    currentx_ = currenty_ = false;
    return true;
}

// The double triangle of every span over the points with the moved one at 0, and its weight.
bool DragAffine::evaluatespans()
{
    std::array<std::int32_t, lanedsteps> offsets;
    for (int step = 0, span = order_ - 1; step <= samplesteps; ++span) {
        if (span > lastpoint_)
            return false;
        const int end = knots_.spanend(span, step);
        FastSpan fast;
        if (!knots_.fastspan(others_.data(), lastpoint_, order_, span, traces_.data(), count_, fast) ||
            !knots_.offsets(span, step, end, offsets.data()))
            return false;
        fast.weighted = grabbed_;
        FastOutput out;
        for (int t = 0; t < count_; ++t) {
            out.x[t] = pixelx_[t].data() + step;
            out.y[t] = pixely_[t].data() + step;
            out.valuex[t] = restx_[t].data() + step;
            out.valuey[t] = resty_[t].data() + step;
            out.weight[t] = weight_[t].data() + step;
        }
        out.decided = fastdecided_.data() + step;
        fastdeboor(fast, offsets.data(), end - step, out);
        std::fill(span_.begin() + step, span_.begin() + end, span);
        step = end;
    }
    return true;
}

// The request of span j holds g for j - shift - level <= g <= j - shift: one run of steps.
void DragAffine::findlive()
{
    for (int t = 0; t < count_; ++t) {
        const int first = grabbed_ + traces_[t].shift;
        livebegin_[t] = static_cast<int>(std::lower_bound(span_.begin(), span_.end(), first) - span_.begin());
        liveend_[t] = static_cast<int>(std::upper_bound(span_.begin(), span_.end(), first + traces_[t].level) -
                                       span_.begin());
    }
}

// Whether the exact weight of g is 0, in integers: alpha is 0 where u = U[i] and 1 where
// u = U[i + k - r], that is where the step's numerator is 1000 times that knot.
bool DragAffine::weightless(int trace, int step) const
{
    const std::int64_t numerator = knots_.numerator(step);
    if (numerator % 1000 != 0)
        return false;
    const std::int32_t* knots = knots_.data();
    const int level = traces_[trace].level, index = span_[step] - traces_[trace].shift, k = order_;
    const int lo = index - level;
    std::array<bool, maxpoints> weighs;  // weighs[i - lo]: whether index i of the level reached has weight
    for (int i = lo; i <= index; ++i)
        weighs[i - lo] = i == grabbed_;
    for (int r = 1; r <= level; ++r)
        for (int i = index; i >= lo + r; --i) {
            const bool zero = numerator == 1000 * std::int64_t{knots[i]};
            const bool one = numerator == 1000 * std::int64_t{knots[i + k - r]};
            weighs[i - lo] = (!zero && weighs[i - lo]) || (!one && weighs[i - 1 - lo]);
        }
    return !weighs[index - lo];
}

// A rest half a pixel inside the pixel's range and no weight: every move keeps the pixel.
void DragAffine::pin(int trace, int step)
{
    auto inside = [](std::int32_t pixel) { return pixel + (pixel >= 0 ? 0.5 : -0.5); };
    restx_[trace][step] = inside(pixelx_[trace][step]);
    resty_[trace][step] = inside(pixely_[trace][step]);
    weight_[trace][step] = 0;
}

// At the first move, every pixel the bound left open: the live ones from the multiply-add, the
// others from the double triangle. Then the samples that never change are fixed.
void DragAffine::settle(const CurveState& s)
{
    std::array<PartialRequest, maxtraces> requests;
    for (int step = 0; step <= samplesteps; ++step) {
        unsigned wanted = 0;
        for (int t = 0; t < count_; ++t) {
            requests[t] = {traces_[t].level, span_[step] - traces_[t].shift, 0};
            if (live(t, step))
                requests[t].want = (decidedx_[t][step] ? 0 : wantx) | (decidedy_[t][step] ? 0 : wanty);
            else
                requests[t].want = (fastdecided_[step] & decidedx(t) ? 0 : wantx) |
                                   (fastdecided_[step] & decidedy(t) ? 0 : wanty);
            wanted |= requests[t].want;
        }
        if (wanted) {
            evaluate(s, step, requests, false);
            anchor(step, requests, s.points[grabbed_]);
        }
    }
    // Only a parameter on a knot can leave the moved point without weight: step i has
    // numerator range * i, a multiple of 1000 every 1000 / gcd(range, 1000) steps.
    const std::int64_t range = knots_.numerator(1);
    const int period = range > 0 ? static_cast<int>(1000 / std::gcd(range, std::int64_t{1000})) : 1;
    for (int step = 0; step <= samplesteps; step += period)
        for (int t = 0; t < count_; ++t)
            if (live(t, step) && weightless(t, step))
                pin(t, step);
    keepends();
}

// The requests' wanted coordinates at step in extended, for their pixels; while moving, every
// request that wants one holds the moved point.
void DragAffine::evaluate(const CurveState& s, int step, const std::array<PartialRequest, maxtraces>& requests,
                          bool moving)
{
    std::array<TPoint, maxtraces> pixels;
    if (!moving ||
        !moved_.pixels(s.points.data(), knots_, order_, step, grabbed_, requests.data(), pixels.data(), count_))
        fallback_.pixels(s.points.data(), knots_, order_, step, requests.data(), pixels.data(), count_);
    for (int t = 0; t < count_; ++t) {
        if (requests[t].want & wantx)
            pixelx_[t][step] = pixels[t].X;
        if (requests[t].want & wanty)
            pixely_[t][step] = pixels[t].Y;
    }
}

// The vertices the fixed steps yield, as the sampling rule yields them.
void DragAffine::keepends()
{
    for (int t = 0; t < count_; ++t) {
        auto pixel = [&](int step) { return TPoint{pixelx_[t][step], pixely_[t][step]}; };
        int c = 0;
        for (int i = 0; i < livebegin_[t]; ++i)
            if (i == 0 || pixel(i) != pixel(i - 1))
                fixed_[t][c++] = pixel(i);
        before_[t] = c;
        for (int i = liveend_[t]; i <= samplesteps; ++i)
            if (i == liveend_[t] || pixel(i) != pixel(i - 1))
                fixed_[t][c++] = pixel(i);
        after_[t] = c - before_[t];
    }
}

unsigned DragAffine::combine(std::int32_t p, const PerStep<double>& rest, PerStep<std::int32_t>& pixel,
                             PerStep<std::int32_t>& decided, double others) const
{
    const double size = others + magnitude(p);
    unsigned open = 0;
    for (int t = 0; t < count_; ++t) {
        const int b = livebegin_[t];
        const double bound = affinebound(traces_[t].level, size);
        if (combinelanes(weight_[t].data() + b, rest[t].data() + b, liveend_[t] - b, p, bound, pixel[t].data() + b,
                         decided[t].data() + b))
            open |= 1u << t;
    }
    return open;
}

// The live pixels the bound left open, of the traces whose bits are set.
void DragAffine::evaluateopen(const CurveState& s, unsigned openx, unsigned openy)
{
    std::array<PartialRequest, maxtraces> requests;
    const TPoint p = s.points[grabbed_];
    const int first = *std::min_element(livebegin_.begin(), livebegin_.begin() + count_);
    const int end = *std::max_element(liveend_.begin(), liveend_.begin() + count_);
    for (int step = first; step < end; ++step) {
        unsigned wanted = 0;
        for (int t = 0; t < count_; ++t) {
            requests[t] = {traces_[t].level, span_[step] - traces_[t].shift, 0};
            if (live(t, step))
                requests[t].want =
                    ((openx >> t & 1) && !decidedx_[t][step] &&
                             !anchored(t, step, p.X, restx_, pixelx_, anchorsx_, magnitudex_)
                         ? wantx
                         : 0) |
                    ((openy >> t & 1) && !decidedy_[t][step] &&
                             !anchored(t, step, p.Y, resty_, pixely_, anchorsy_, magnitudey_)
                         ? wanty
                         : 0);
            wanted |= requests[t].want;
        }
        if (wanted) {
            evaluate(s, step, requests, true);
            anchor(step, requests, p);
            probe(s, step, requests, p);
        }
    }
}

// Where to evaluate ahead of a coordinate just evaluated at p, the drag heading in direction, so
// that the moves to come find an anchor beyond them with the same pixel; p itself when none is
// needed. Any place serves the proof, as its pixel is evaluated in extended; this one aims at the
// half-way mark to an anchor with another pixel, or else at where the bound alone would decide.
std::int32_t DragAffine::target(int trace, int step, std::int32_t p, int direction, const PerStep<double>& rest,
                                const PerStep<std::int32_t>& pixel, const PerStep<PixelAnchors>& anchors,
                                double others) const
{
    constexpr double reach = 2048;  // a picture's width or so: a drag comes closer before it goes past
    const PixelAnchors& a = anchors[trace][step];
    const std::int32_t v = pixel[trace][step];
    const int ahead = a.nearest(p, direction);
    if (ahead >= 0)
        return a.pixel(ahead) == v ? p : static_cast<std::int32_t>((std::int64_t{p} + a.at(ahead)) / 2);
    const double w = weight_[trace][step], r = rest[trace][step];
    const double bound = affinebound(traces_[trace].level, others + magnitude(p));
    const double y = w * p + r;
    // Heading up from the lower end of the bound's interval, the pixel may rise on the way; heading
    // down from the upper end, fall.
    if (direction > 0 ? static_cast<double>(v) >= std::trunc(y + bound) : static_cast<double>(v) <= std::trunc(y - bound))
        return p;
    // Points that share a coordinate near the pixel boundary put the pixel's change where the moved
    // point passes that coordinate: just before it, if the drag is not there yet.
    const std::int64_t before = direction > 0 ? std::int64_t{v} : std::int64_t{v} + 1;
    if (direction > 0 ? before > p : before < p)
        return static_cast<std::int32_t>(before);
    const double edge = direction > 0 ? (v + 1.0 - r + bound) / w : (v - r - bound) / w;
    const double far = w > 0 && std::isfinite(edge) ? edge : p + direction * reach;
    const double limit = 0x1p30;  // its values in range, whatever the other points
    return static_cast<std::int32_t>(direction > 0 ? std::clamp(far, p + 1.0, std::min(p + reach, limit))
                                                   : std::clamp(far, std::max(p - reach, -limit), p - 1.0));
}

// The pixels just evaluated at p, of the coordinates the drag moved, evaluated ahead as well.
void DragAffine::probe(const CurveState& s, int step, const std::array<PartialRequest, maxtraces>& requests, TPoint p)
{
    for (const unsigned c : {wantx, wanty}) {
        const bool x = c == wantx;
        const std::int32_t at = x ? p.X : p.Y;
        const int direction = at > (x ? lastx_ : lasty_) ? 1 : -1;
        std::array<PartialRequest, maxtraces> ahead;
        std::int32_t where = at;
        for (int t = 0; t < count_; ++t) {
            ahead[t] = {requests[t].level, requests[t].index, 0};
            if (!(requests[t].want & c))
                continue;
            const std::int32_t q = x ? target(t, step, at, direction, restx_, pixelx_, anchorsx_, magnitudex_)
                                     : target(t, step, at, direction, resty_, pixely_, anchorsy_, magnitudey_);
            if (q == at)
                continue;
            ahead[t].want = c;
            // The nearest place any of them aims at, so that one triangle serves them all.
            if (where == at || std::llabs(std::int64_t{q} - at) < std::llabs(std::int64_t{where} - at))
                where = q;
        }
        if (where == at)
            continue;
        std::array<TPoint, maxpoints> points = s.points;
        (x ? points[grabbed_].X : points[grabbed_].Y) = where;
        std::array<TPoint, maxtraces> pixels;
        try {
            if (!moved_.pixels(points.data(), knots_, order_, step, grabbed_, ahead.data(), pixels.data(), count_))
                fallback_.pixels(points.data(), knots_, order_, step, ahead.data(), pixels.data(), count_);
        } catch (const FloatingPointError&) {
            continue;  // a pixel out of range there: no anchor, and nothing the user sees
        }
        for (int t = 0; t < count_; ++t)
            if (ahead[t].want)
                (x ? anchorsx_ : anchorsy_)[t][step].add(where, x ? pixels[t].X : pixels[t].Y);
    }
}

// Whether the bound and the anchors together fix the pixel of a coordinate the bound left open;
// if so it is written.
bool DragAffine::anchored(int trace, int step, std::int32_t p, const PerStep<double>& rest,
                          PerStep<std::int32_t>& pixel, const PerStep<PixelAnchors>& anchors, double others) const
{
    constexpr double limit = 2147483646.0;
    const double y = weight_[trace][step] * p + rest[trace][step];
    const double bound = affinebound(traces_[trace].level, others + magnitude(p));
    const double low = y - bound, high = y + bound;
    if (!(low > -limit && high < limit))
        return false;
    std::int32_t lowpixel = static_cast<std::int32_t>(low), highpixel = static_cast<std::int32_t>(high);
    if (!anchors[trace][step].decide(p, lowpixel, highpixel))
        return false;
    pixel[trace][step] = lowpixel;
    return true;
}

// The pixels the requests' wanted coordinates just got in extended, as anchors at p.
void DragAffine::anchor(int step, const std::array<PartialRequest, maxtraces>& requests, TPoint p)
{
    for (int t = 0; t < count_; ++t) {
        if (!live(t, step))
            continue;
        if (requests[t].want & wantx)
            anchorsx_[t][step].add(p.X, pixelx_[t][step]);
        if (requests[t].want & wanty)
            anchorsy_[t][step].add(p.Y, pixely_[t][step]);
    }
}

// The fixed vertices before, the live steps' vertices, then the fixed ones after, whose first is
// kept only if it moved. Each live step writes its vertex past the last one and keeps it only if
// it moved, without a branch; step i writes at most index i.
void DragAffine::assemble(TPoint* const* tables, std::int32_t* last) const
{
    for (int t = 0; t < count_; ++t) {
        TPoint* out = tables[t];
        std::copy_n(fixed_[t].begin(), before_[t], out);
        int l = before_[t] - 1;
        int step = livebegin_[t];
        if (l < 0 && step < liveend_[t]) {
            out[0] = {pixelx_[t][step], pixely_[t][step]};
            l = 0;
            ++step;
        }
        // The last vertex stays in registers: read back from the table it would wait for its store.
        TPoint previous = l >= 0 ? out[l] : TPoint{};
        for (; step < liveend_[t]; ++step) {
            const TPoint v{pixelx_[t][step], pixely_[t][step]};
            out[l + 1] = v;
            l += v != previous;
            previous = v;
        }
        const TPoint* after = fixed_[t].data() + before_[t];
        if (after_[t] > 0) {
            const int skip = l >= 0 && after[0] == out[l] ? 1 : 0;
            std::copy(after + skip, after + after_[t], out + l + 1);
            l += after_[t] - skip;
        }
        last[t] = l;
    }
}
