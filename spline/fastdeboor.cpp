#include "fastdeboor.h"

#include "curvestate.h"

#include <algorithm>
#include <array>

// Why the double triangle may stand in for the extended one.
//
// u is the sample's extended parameter, in span j: U[j] <= u <= U[j+1]. Every entry (r, i) has
// i <= j and i + k - r >= j + 1, so U[i] <= u <= U[i+k-r]: the exact alpha = (u - U[i]) / D,
// D = U[i+k-r] - U[i] >= 1, lies in [0, 1], and every exact value x(r, i) is a convex combination
// of the points lo..hi, |x| <= M, M their largest magnitude. e = 2^-53 and f = 2^-64 are the unit
// roundoffs of double and extended; level 0 is the point itself in both, exactly.
//
// alpha here: t = fl(u - U[j]) rounded to double, m = U[j] - U[i] and D exact small integers,
// a = fl(fl(t + m) * fl(1 / D)). With t, m >= 0 the sum keeps t's relative error, so
// a = alpha (1 + d1)...(1 + d5), |a - alpha| <= 4.01 e alpha, and a lies in [0, 1 + 4.01 e].
// A level, y = fl(p + fl(a fl(q - p))) with p, q within E of their exact values xp, xq:
//   y - x = (1 - a)(p - xp) + a (q - xq) + (a - alpha)(xq - xp) + rounding,
//   |1 - a| + |a| <= 1 + 8.1 e,  |(a - alpha)(xq - xp)| <= 8.1 e M,
//   rounding <= 2.01 e |a (q - p)| + e |y| <= 5.1 e (M + E),
// so E(r) <= (1 + 13.2 e) E(r - 1) + 13.2 e M and, for L <= 400 levels, E(L) <= 13.3 L e M.
// A fused multiply-add only drops one of those roundings.
// The extended triangle: alpha' = fl(fl(u - U[i]) / D) and beta' = fl(1 - alpha') are within
// 2.01 f and 3.01 f of alpha and 1 - alpha, with alpha' + beta' <= 1 + f; each level
// fl(fl(q alpha') + fl(beta' p)) adds at most 7.1 f M + 3.1 f E, so E'(L) <= 7.2 L f M < 0.01 L e M.
//
// Hence |double - extended| <= 13.4 L e M. fastbound returns (16 L + 4) M e: the spare 2.6 L M e
// and 4 M e cover the rounding of value -/+ bound, at most (M + bound) e each side.
// Truncation is non-decreasing, so when it agrees at value - bound and value + bound it is
// constant between them, and the extended value, which lies between, has the same pixel.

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

void truncate(const FastSpan& s, FastValues& values)
{
    int agree[fastlanes];
    for (int l = 0; l < fastlanes; ++l)
        agree[l] = 1;
    auto pixels = [&](const double (&value)[fastlanes], double bound, std::int32_t (&pixel)[fastlanes]) {
        for (int l = 0; l < fastlanes; ++l) {
            const double low = value[l] - bound, high = value[l] + bound;
            const bool inrange = low > -2147483647.0 && high < 2147483647.0;
            const auto lowpixel = static_cast<std::int32_t>(inrange ? low : 0.0);
            const auto highpixel = static_cast<std::int32_t>(inrange ? high : 0.0);
            agree[l] &= inrange & (lowpixel == highpixel);
            pixel[l] = lowpixel;
        }
    };
    for (int q = 0; q < s.count; ++q) {
        pixels(values.x[q], s.boundx[q], values.pixelx[q]);
        pixels(values.y[q], s.boundy[q], values.pixely[q]);
    }
    for (int l = 0; l < fastlanes; ++l)
        values.safe[l] = agree[l];
}

} // namespace

// Samples share every knot index of the span; only u differs, so the lanes vectorise. The
// clones let one executable use the widest vectors of the machine it runs on.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
void fastdeboor(const FastSpan& s, const double* offset, int lanes, FastValues& values)
{
    const std::array<double, maxknots + 1>& reciprocal = reciprocals();
    double x[maxpoints][fastlanes];  // x[i - lo]: the value at index i of the level reached
    double y[maxpoints][fastlanes];
    double t[fastlanes];
    for (int l = 0; l < fastlanes; ++l)
        t[l] = offset[l < lanes ? l : 0];  // unused lanes repeat a real sample
    for (int i = s.lo; i <= s.hi; ++i)
        for (int l = 0; l < fastlanes; ++l) {
            x[i - s.lo][l] = s.points[i].X;
            y[i - s.lo][l] = s.points[i].Y;
        }

    int top = 0;
    for (int q = 0; q < s.count; ++q)
        top = std::max(top, s.level[q]);
    auto collect = [&](int level) {
        for (int q = 0; q < s.count; ++q)
            if (s.level[q] == level)
                for (int l = 0; l < fastlanes; ++l) {
                    values.x[q][l] = x[s.index[q] - s.lo][l];
                    values.y[q][l] = y[s.index[q] - s.lo][l];
                }
    };
    collect(0);
    const std::int32_t uj = s.knots[s.span];
    for (int r = 1; r <= top; ++r) {
        // From the top down, so that row i - 1 still holds level r - 1.
        for (int i = s.hi; i >= s.lo + r; --i) {
            const double m = uj - s.knots[i];
            const double rd = reciprocal[s.knots[i + s.order - r] - s.knots[i]];
            double* xi = x[i - s.lo];
            double* yi = y[i - s.lo];
            const double* xp = x[i - 1 - s.lo];
            const double* yp = y[i - 1 - s.lo];
            for (int l = 0; l < fastlanes; ++l) {
                const double a = (t[l] + m) * rd;
                xi[l] = xp[l] + a * (xi[l] - xp[l]);
                yi[l] = yp[l] + a * (yi[l] - yp[l]);
            }
        }
        collect(r);
    }
    truncate(s, values);
}

