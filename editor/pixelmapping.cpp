#include "pixelmapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Pixel = std::uint32_t;
constexpr Pixel white = 0xFFFFFFFFu;

int clamped(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// In 64 bits: the quotient of the lowest int by 1 has no negation in an int.
int floordiv(int a, int b)
{
    return static_cast<int>(a >= 0 ? a / b : -((-static_cast<long long>(a) + b - 1) / b));
}
int ceildiv(int a, int b)
{
    const long long wide = a;
    return static_cast<int>(wide >= 0 ? (wide + b - 1) / b : -(-wide / b));
}

#if defined(__GNUC__) && !defined(__clang__)
typedef Pixel Pixels4 __attribute__((vector_size(16)));

// A row doubled: each pixel twice, four at a time by two shuffles of the same vector.
void doublerow(const Pixel* in, int count, Pixel* out)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Pixels4 v;
        std::memcpy(&v, in + i, sizeof v);
        const Pixels4 low = __builtin_shuffle(v, Pixels4{0, 0, 1, 1});
        const Pixels4 high = __builtin_shuffle(v, Pixels4{2, 2, 3, 3});
        std::memcpy(out + 2 * i, &low, sizeof low);
        std::memcpy(out + 2 * i + 4, &high, sizeof high);
    }
    for (; i < count; ++i)
        out[2 * i] = out[2 * i + 1] = in[i];
}
#else
void doublerow(const Pixel* in, int count, Pixel* out)
{
    for (int i = 0; i < count; ++i)
        out[2 * i] = out[2 * i + 1] = in[i];
}
#endif

// count pixels, each as scale device pixels.
void blocks(const Pixel* in, int count, int scale, Pixel* out)
{
    if (scale == 1)
        std::memcpy(out, in, sizeof(Pixel) * static_cast<std::size_t>(count));
    else if (scale == 2)
        doublerow(in, count, out);
    else
        for (int i = 0; i < count; ++i)
            std::fill_n(out + static_cast<std::ptrdiff_t>(i) * scale, scale, in[i]);
}

// Device columns left .. right - 1 of a picture row (none: a row past the picture), white past it.
void devicerow(const Pixel* in, int width, int scale, int left, int right, Pixel* out)
{
    for (int x = left; x < right;) {
        const int p = floordiv(x, scale);
        if (!in || p < 0 || p >= width) {
            *out++ = white;
            ++x;
        } else if (x == p * scale && right - x >= scale) {
            const int count = std::min(width - p, (right - x) / scale);
            blocks(in + p, count, scale, out);
            out += static_cast<std::ptrdiff_t>(count) * scale;
            x += count * scale;
        } else {
            *out++ = in[p];
            ++x;
        }
    }
}

} // namespace

PixelMapping::PixelMapping(double ratio)
    : ratio_(std::isfinite(ratio) && ratio > 0 ? ratio : 1),
      scale_(std::max(1, static_cast<int>(std::min(std::floor(ratio_), 64.0))))
{
}

int PixelMapping::device(double logical) const
{
    const double d = logical * ratio_;
    if (std::isnan(d))
        return 0;
    return static_cast<int>(std::clamp<double>(std::round(d), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int PixelMapping::devicelength(int logical) const { return device(logical); }

// floor(d / ratio) lies at or before d; the next logical pixels step at most ratio past it.
int PixelMapping::logical(int d) const
{
    int x = static_cast<int>(std::clamp<double>(std::floor(d / ratio_), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    while (device(x) < d && x < std::numeric_limits<int>::max())
        ++x;
    return x;
}

int PixelMapping::picture(int device) const { return floordiv(device, scale_); }

Rect PixelMapping::devicerect(const Rect& p) const
{
    const long long s = scale_;
    return {clamped(p.left * s), clamped(p.top * s), clamped(p.right * s), clamped(p.bottom * s)};
}

Rect PixelMapping::picturerect(const Rect& d) const
{
    return {floordiv(d.left, scale_), floordiv(d.top, scale_), ceildiv(d.right, scale_), ceildiv(d.bottom, scale_)};
}

// At a whole ratio the division is exact. Elsewhere a toolkit may round a logical edge either
// way, so a logical pixel more on every side.
Rect PixelMapping::logicalrect(const Rect& d) const
{
    const bool whole = ratio_ == std::floor(ratio_);
    const long long margin = whole ? 0 : 1;
    const auto down = [&](int v) { return clamped(static_cast<long long>(std::floor(v / ratio_)) - margin); };
    const auto up = [&](int v) { return clamped(static_cast<long long>(std::ceil(v / ratio_)) + margin); };
    return {down(d.left), down(d.top), up(d.right), up(d.bottom)};
}

void PixelMapping::paint(const Pixel* pixels, int width, int height, const Rect& d, Pixel* target,
                         std::ptrdiff_t stride) const
{
    if (d.empty())
        return;
    const std::size_t rowbytes = sizeof(Pixel) * static_cast<std::size_t>(d.right - d.left);
    const Pixel* done = nullptr;  // the last row written, and its picture row
    int donerow = 0;
    for (int y = d.top; y < d.bottom; ++y, target += stride) {
        const int p = picture(y);
        if (done && p == donerow) {
            std::memcpy(target, done, rowbytes);
            continue;
        }
        const Pixel* in = p >= 0 && p < height ? pixels + static_cast<std::ptrdiff_t>(p) * width : nullptr;
        devicerow(in, width, scale_, d.left, d.right, target);
        done = target;
        donerow = p;
    }
}
