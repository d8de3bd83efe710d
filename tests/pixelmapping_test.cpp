#include "pixelmapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Pixel = std::uint32_t;
constexpr Pixel white = 0xFFFFFFFFu;

// The ratios windows meet: 100 % to 300 % on Windows, a page zoomed in and out.
const double ratios[] = {0.5, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 3, 1.100000023841858};

// A picture whose pixel at (x, y) tells where it is.
struct Numbered {
    int width, height;
    std::vector<Pixel> pixels;
    Numbered(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<std::size_t>(y) * w + x] = static_cast<Pixel>(y << 16 | x);
    }
};

// The device pixels of the rectangle as the mapping paints them.
std::vector<Pixel> painted(const PixelMapping& m, const Numbered& p, const Rect& d)
{
    std::vector<Pixel> out(static_cast<std::size_t>(d.right - d.left) * (d.bottom - d.top), 0);
    m.paint(p.pixels.data(), p.width, p.height, d, out.data(), d.right - d.left);
    return out;
}

} // namespace

TEST(PixelMapping, EachPictureBlockIsWholeDevicePixels)
{
    const struct {
        double ratio;
        int scale;
    } cases[] = {{1, 1}, {1.25, 1}, {1.5, 1}, {1.75, 1}, {2, 2}, {2.5, 2}, {3, 3}, {0.5, 1},
                 {std::nan(""), 1}, {-2, 1}, {std::numeric_limits<double>::infinity(), 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PixelMapping(c.ratio).scale(), c.scale) << c.ratio;
}

// Every picture pixel shows as a block of scale x scale device pixels, whatever the ratio: a line
// one pixel wide is as thick everywhere. Past the picture the device is white.
TEST(PixelMapping, PaintsEveryPixelAsItsWholeBlockAndWhitePastThePicture)
{
    const Numbered picture(37, 11);
    for (double ratio : ratios) {
        const PixelMapping m(ratio);
        const int s = m.scale();
        const Rect d{0, 0, picture.width * s + 5, picture.height * s + 3};
        const std::vector<Pixel> out = painted(m, picture, d);
        for (int y = d.top; y < d.bottom; ++y)
            for (int x = d.left; x < d.right; ++x) {
                const Pixel want = x / s < picture.width && y / s < picture.height
                                       ? picture.pixels[static_cast<std::size_t>(y / s) * picture.width + x / s]
                                       : white;
                ASSERT_EQ(out[static_cast<std::size_t>(y) * d.right + x], want) << ratio << " at " << x << "," << y;
            }
    }
}

// A rectangle that starts and ends inside blocks, or reaches left of and above the picture,
// paints what the whole picture's painting shows there.
TEST(PixelMapping, PaintsAnyRectangleAsTheWholeShowsIt)
{
    const Numbered picture(23, 9);
    for (double ratio : {1.0, 2.0, 3.0}) {
        const PixelMapping m(ratio);
        const Rect whole{0, 0, 80, 40};
        const std::vector<Pixel> all = painted(m, picture, whole);
        for (const Rect r : {Rect{1, 1, 8, 5}, Rect{3, 2, 70, 33}, Rect{5, 7, 6, 8}, Rect{0, 0, 80, 40}}) {
            const std::vector<Pixel> part = painted(m, picture, r);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    ASSERT_EQ(part[static_cast<std::size_t>(y - r.top) * (r.right - r.left) + (x - r.left)],
                              all[static_cast<std::size_t>(y) * whole.right + x])
                        << ratio << " at " << x << "," << y;
        }
    }
    const std::vector<Pixel> before = painted(PixelMapping(2), picture, Rect{-3, -2, 2, 2});
    EXPECT_EQ(before[0], white);  // (-3, -2)
    EXPECT_EQ(before.back(), picture.pixels[0]);  // (1, 1)
}

// The toolkit gives a click on device pixel d as the logical position d / ratio; it lands on the
// picture pixel painted there, left of and above the area too.
TEST(PixelMapping, AClickLandsOnThePicturePixelDrawnUnderIt)
{
    const Numbered picture(200, 1);
    for (double ratio : ratios) {
        const PixelMapping m(ratio);
        const std::vector<Pixel> row = painted(m, picture, Rect{0, 0, 200, 1});
        for (int d = -40; d < 200; ++d) {
            const double logical = d / ratio;
            const int p = m.pictureat(logical);
            if (d >= 0)
                ASSERT_EQ(static_cast<Pixel>(p), row[static_cast<std::size_t>(d)]) << ratio << " device " << d;
            else
                ASSERT_LT(p, 0) << ratio << " device " << d;
            ASSERT_EQ(m.device(logical), d) << ratio;
        }
    }
}

TEST(PixelMapping, PositionsBeyondThe32BitRangeAreHeldToIt)
{
    const PixelMapping m(1.5);
    EXPECT_EQ(m.device(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(m.device(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(m.device(std::nan("")), 0);
    EXPECT_EQ(PixelMapping(3).picture(std::numeric_limits<int>::min()), std::numeric_limits<int>::min() / 3 - 1);
    EXPECT_EQ(PixelMapping(1).picture(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    EXPECT_EQ(PixelMapping(1.5).pictureat(-1e300), std::numeric_limits<int>::min());
    const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    EXPECT_EQ(PixelMapping(1).picturerect({lowest, lowest, highest, highest}), (Rect{lowest, lowest, highest, highest}));
    EXPECT_EQ(PixelMapping(2).picturerect({lowest, -3, highest, 3}), (Rect{lowest / 2, -2, highest / 2 + 1, 2}));
    EXPECT_EQ(PixelMapping(1).pictureat(-0.5), -1);  // rounded half away from zero
    EXPECT_EQ(PixelMapping(1).pictureat(2.5), 3);
}

// A changed rectangle's device pixels, and the logical rectangle a toolkit is asked to repaint,
// cover every device pixel of its picture pixels, however the toolkit rounds logical edges.
TEST(PixelMapping, RepaintRectanglesCoverTheirPixels)
{
    const Rect changes[] = {{0, 0, 1, 1}, {7, 3, 8, 40}, {100, 200, 333, 201}, {0, 0, 465, 435}};
    for (double ratio : ratios) {
        const PixelMapping m(ratio);
        for (const Rect& r : changes) {
            const Rect d = m.devicerect(r);
            EXPECT_EQ(d.right - d.left, (r.right - r.left) * m.scale());
            EXPECT_EQ(m.picturerect(d), r);
            const Rect l = m.logicalrect(d);
            // The narrowest device rectangle a toolkit could make of it.
            const Rect narrowest{static_cast<int>(std::ceil(l.left * ratio)), static_cast<int>(std::ceil(l.top * ratio)),
                                 static_cast<int>(std::floor(l.right * ratio)),
                                 static_cast<int>(std::floor(l.bottom * ratio))};
            EXPECT_LE(narrowest.left, d.left) << ratio;
            EXPECT_LE(narrowest.top, d.top) << ratio;
            EXPECT_GE(narrowest.right, d.right) << ratio;
            EXPECT_GE(narrowest.bottom, d.bottom) << ratio;
        }
    }
    // Device pixels that cut blocks show every picture pixel they touch.
    EXPECT_EQ(PixelMapping(3).picturerect(Rect{4, 5, 7, 6}), (Rect{1, 1, 3, 2}));
}
