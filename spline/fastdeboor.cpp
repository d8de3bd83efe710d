#include "fastdeboor.h"

#include "curvestate.h"
#include "pixellanes.h"
#include "sampleparameter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

// Why the double triangle may stand in for the extended one.
//
// u is the sample's extended parameter, in span j: U[j] <= u <= U[j+1]. Every entry (r, i) has
// i <= j and i + k - r >= j + 1, so U[i] <= u <= U[i+k-r]: the exact alpha = (u - U[i]) / D,
// D = U[i+k-r] - U[i] >= 1, lies in [0, 1], and every exact value x(r, i) is a convex combination
// of the points lo..hi, |x| <= M, M their largest magnitude. e = 2^-53 and f = 2^-64 are the unit
// roundoffs of double and extended; level 0 is the point itself in both, exactly.
//
// alpha here: u is the extended rounding of N / 1000 for an integer N (u <= 402), so
// |u - N / 1000| <= 402 f < 0.2 e. t = fl((N - 1000 U[j]) / 1000) is within e t + 0.2 e of
// u - U[j]; m = U[j] - U[i] and D are exact small integers; a = fl(fl(t + m) * fl(1 / D)).
// With t, m >= 0 the sum keeps t's relative error, so |a - alpha| <= 4.01 e alpha + 0.2 e / D
// <= 4.3 e, and a lies in [0, 1 + 4.3 e].
// A level, y = fl(p + fl(a fl(q - p))) with p, q within E of their exact values xp, xq:
//   y - x = (1 - a)(p - xp) + a (q - xq) + (a - alpha)(xq - xp) + rounding,
//   |1 - a| + |a| <= 1 + 8.6 e,  |(a - alpha)(xq - xp)| <= 8.6 e M,
//   rounding <= 2.01 e |a (q - p)| + e |y| <= 5.1 e (M + E),
// so E(r) <= (1 + 13.7 e) E(r - 1) + 13.7 e M and, for L <= 400 levels, E(L) <= 13.8 L e M.
// A fused multiply-add only drops one of those roundings.
// The extended triangle: alpha' = fl(fl(u - U[i]) / D) and beta' = fl(1 - alpha') are within
// 2.01 f and 3.01 f of alpha and 1 - alpha, with alpha' + beta' <= 1 + f; each level
// fl(fl(q alpha') + fl(beta' p)) adds at most 7.1 f M + 3.1 f E, so E'(L) <= 7.2 L f M < 0.01 L e M.
//
// Hence |double - extended| <= 13.9 L e M. fastbound returns (16 L + 4) M e: the spare 2.1 L M e
// and 4 M e cover the rounding of value -/+ bound, at most (M + bound) e each side.
// Truncation is non-decreasing, so when it agrees at value - bound and value + bound it is
// constant between them, and the extended value, which lies between, has the same pixel.
// The weight of a point is the same triangle over the level-0 values 1 at that point and 0
// elsewhere, so it lies within 13.8 L e of the exact weight (M = 1); dragaffine.cpp builds on it.
//
// The hypotheses, tied to the tables they follow from, so that enlarging one breaks the build
// rather than the proof. The knots are integers in 0 .. maxknots (IntegerKnots::take), so u <= 402
// and D <= maxknots, the reciprocal table's last entry; u is N / 1000, N the sampling rule's
// numerator; a level is below the order, which is at most the number of points, so L <= 400;
// M <= 2^31, the coordinates being 32-bit, so fastbound's (16 L + 4) M e is exact in double.
static_assert(maxknots <= 402, "u <= 402: no knot exceeds maxknots");
static_assert(maxknots * 0x1p-64 < 0.2 * 0x1p-53, "|u - N / 1000| <= 402 f < 0.2 e");
static_assert(samplesteps == 1000, "u is N / 1000, and the lanes divide their offsets by 1000");
static_assert(maxpoints - 1 <= 400, "L <= 400: a level is at most maxpoints - 1");
static_assert(std::numeric_limits<decltype(TPoint::X)>::digits <= 31 &&
                  std::numeric_limits<decltype(TPoint::Y)>::digits <= 31,
              "M <= 2^31");
static_assert((16.0 * (maxpoints - 1) + 4) * 0x1p31 < 0x1p53, "fastbound is exact in double");

namespace {

const std::array<double, maxknots + 1>& reciprocals()
{
    static const std::array<double, maxknots + 1> table = [] {
        std::array<double, maxknots + 1> r{};
        for (int d = 1; d <= maxknots; ++d)
            r[d] = 1.0 / d;
        return r;
    }();
    return table;
}

// Samples share every knot index of the span; only u differs, so the lanes vectorise. A span
// of the few lowest orders has its width fixed at compile time, so that its triangle stays in
// registers. The caller guarantees width = hi - lo + 1 and top = width - 1 for those. With
// weighted, the weight triangle runs beside; outside its band, rows g - lo .. g - lo + r at
// level r, its entries are exactly 0, so the wider triangles skip them.
template <int width, bool weighted>
[[gnu::always_inline]] inline void evaluatespan(const FastSpan& s, const std::int32_t* offset, int count,
                                                const FastOutput& out, int top)
{
    const std::array<double, maxknots + 1>& reciprocal = reciprocals();
    const int rows = width ? width : s.hi - s.lo + 1;
    const int levels = width ? width - 1 : top;
    const std::int32_t uj = s.knots[s.span];
    const std::int32_t* knots = s.knots + s.lo;  // knots[i - lo]
    const int g = s.weighted - s.lo;

    Lanes x[width ? width : maxpoints];  // x[i - lo]: the value at index i of the level reached
    Lanes y[width ? width : maxpoints];
    Lanes w[weighted ? (width ? width : maxpoints) : 1];
    for (int first = 0; first < count; first += fastlanes) {
        Lanes t;
        for (int l = 0; l < fastlanes; ++l)
            t[l] = offset[first + l];
        t /= 1000.0;
#pragma GCC unroll 4
        for (int i = 0; i < rows; ++i) {
            x[i] = Lanes{} + double(s.points[s.lo + i].X);
            y[i] = Lanes{} + double(s.points[s.lo + i].Y);
            if constexpr (weighted)
                w[i] = Lanes{} + (i == g ? 1.0 : 0.0);
        }

        Lanes valuex[fastrequests], valuey[fastrequests], weight[fastrequests];
        auto collect = [&](int level) {
            for (int q = 0; q < s.count; ++q) {
                if (s.level[q] != level)
                    continue;
                if constexpr (width > 0) {
                    // Constant rows only: an index known at run time would keep the rows in memory.
#pragma GCC unroll 4
                    for (int i = 0; i < width; ++i)
                        if (s.index[q] - s.lo == i) {
                            valuex[q] = x[i];
                            valuey[q] = y[i];
                            if constexpr (weighted)
                                weight[q] = w[i];
                        }
                } else {
                    valuex[q] = x[s.index[q] - s.lo];
                    valuey[q] = y[s.index[q] - s.lo];
                    if constexpr (weighted)
                        weight[q] = w[s.index[q] - s.lo];
                }
            }
        };
        collect(0);
        // Row i of level r; with weight, the weight's too.
        auto row = [&](int r, int i, auto weight) {
            const double m = uj - knots[i];
            const double rd = reciprocal[knots[i + s.order - r] - knots[i]];
            const Lanes a = (t + m) * rd;
            x[i] = x[i - 1] + a * (x[i] - x[i - 1]);
            y[i] = y[i - 1] + a * (y[i] - y[i - 1]);
            if constexpr (decltype(weight)::value)
                w[i] = w[i - 1] + a * (w[i] - w[i - 1]);
        };
        using all = std::integral_constant<bool, weighted>;
        using xy = std::false_type;
#pragma GCC unroll 4
        for (int r = 1; r <= levels; ++r) {
            // From the top down, so that row i - 1 still holds level r - 1.
            if constexpr (width > 0) {
#pragma GCC unroll 4
                for (int i = rows - 1; i >= r; --i)
                    row(r, i, all{});
            } else {
                const int bandtop = weighted ? std::min(rows - 1, g + r) : rows - 1;
                const int bandbottom = weighted ? std::max(r, g) : r;
                int i = rows - 1;
                for (; i > bandtop; --i)
                    row(r, i, xy{});
                for (; i >= bandbottom; --i)
                    row(r, i, all{});
                for (; i >= r; --i)
                    row(r, i, xy{});
            }
            collect(r);
        }

        Pixels decided = Pixels{};
        for (int q = 0; q < s.count; ++q) {
            Pixels pixelx, pixely;
            truncate(valuex[q], Lanes{} + s.boundx[q], pixelx, decided, decidedx(q));
            truncate(valuey[q], Lanes{} + s.boundy[q], pixely, decided, decidedy(q));
            std::memcpy(out.x[q] + first, &pixelx, sizeof pixelx);
            std::memcpy(out.y[q] + first, &pixely, sizeof pixely);
            if (out.valuex[q]) {
                std::memcpy(out.valuex[q] + first, &valuex[q], sizeof(Lanes));
                std::memcpy(out.valuey[q] + first, &valuey[q], sizeof(Lanes));
            }
            if (out.weight[q]) {
                if constexpr (!weighted)
                    weight[q] = Lanes{};
                std::memcpy(out.weight[q] + first, &weight[q], sizeof(Lanes));
            }
        }
        std::memcpy(out.decided + first, &decided, sizeof decided);
    }
}

// The lowest orders at their fixed widths, every other order at its own.
template <bool weighted>
[[gnu::always_inline]] inline void evaluatewidth(const FastSpan& s, const std::int32_t* offset, int count,
                                                 const FastOutput& out)
{
    int top = 0;
    for (int q = 0; q < s.count; ++q)
        top = std::max(top, s.level[q]);
    const int width = top == s.hi - s.lo ? top + 1 : 0;
    switch (width) {
    case 2: return evaluatespan<2, weighted>(s, offset, count, out, top);
    case 3: return evaluatespan<3, weighted>(s, offset, count, out, top);
    case 4: return evaluatespan<4, weighted>(s, offset, count, out, top);
    case 5: return evaluatespan<5, weighted>(s, offset, count, out, top);
    default: return evaluatespan<0, weighted>(s, offset, count, out, top);
    }
}

} // namespace

WIDESTVECTORS
void fastdeboor(const FastSpan& s, const std::int32_t* offset, int count, const FastOutput& out)
{
    if (s.weighted >= s.lo && s.weighted <= s.hi)
        evaluatewidth<true>(s, offset, count, out);
    else
        evaluatewidth<false>(s, offset, count, out);
}
