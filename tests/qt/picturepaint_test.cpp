// Painting a changed region of the picture gives the device the pixels the window shows for the
// whole picture: each picture pixel a block of whole device pixels, white past the picture. At
// whole ratios that is what Qt's own painting of the whole picture gives the device.
#include "picturepaint.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

PictureView view(const QImage& picture)
{
    return {reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(), picture.height()};
}

// A device as a window's backing store at the ratio: for a picture that fills the drawing area
// at whole ratios, with device pixels to spare past it at fractional ones.
QImage devicefor(const QImage& picture, qreal ratio, QImage::Format format)
{
    QImage device(int(std::ceil(picture.width() * ratio)), int(std::ceil(picture.height() * ratio)), format);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::magenta);
    return device;
}

// The whole picture drawn as the window drew it before it painted only what changed.
QImage qtwhole(const QImage& picture, qreal ratio, QImage::Format format)
{
    QImage device = devicefor(picture, ratio, format);
    QPainter painter(&device);
    painter.drawImage(0, 0, picture);
    return device;
}

// The rule itself: inside the area, which starts offset device pixels into the device, the
// picture pixel whose block of scale x scale holds the device pixel, white past the picture.
QImage blocks(const QImage& picture, qreal ratio, QImage::Format format, QPoint offset, const Rect& area)
{
    QImage device = devicefor(picture, ratio, format);
    const int k = std::max(1, int(std::floor(ratio)));
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            const int wx = x - offset.x(), wy = y - offset.y();
            if (wx < area.left || wy < area.top || wx >= area.right || wy >= area.bottom)
                continue;
            const bool inside = wx / k < picture.width() && wy / k < picture.height();
            device.setPixel(x, y, inside ? picture.pixel(wx / k, wy / k) : 0xFFFFFFFFu);
        }
    return device;
}

void paint(QImage& device, const QImage& picture, const QRegion& region, const Rect& area, QPoint translate = {})
{
    QPainter painter(&device);
    painter.translate(translate);
    paintpicture(painter, view(picture), PixelMapping(device.devicePixelRatio()), region, area);
}

// Pixels in blocks of random sizes and colours, so that neighbours often differ.
void scribble(QImage& picture, std::mt19937& random, int blocks)
{
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < blocks; ++i) {
        const QRect r(uniform(-3, picture.width()), uniform(-3, picture.height()), uniform(1, 9), uniform(1, 9));
        const QRgb colour = 0xFF000000u | std::uniform_int_distribution<QRgb>(0, 0xFFFFFF)(random);
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), picture.height() - 1); ++y)
            for (int x = std::max(r.left(), 0); x <= std::min(r.right(), picture.width() - 1); ++x)
                picture.setPixel(x, y, colour);
    }
}

struct Case {
    qreal ratio;
    QImage::Format format;
};

} // namespace

TEST(PicturePaint, ChangedRegionsGiveThePixelsOfTheWholePicture)
{
    const Case cases[] = {
        {1, QImage::Format_RGB32},    {2, QImage::Format_RGB32},    {3, QImage::Format_RGB32},
        {1.25, QImage::Format_RGB32}, {1.5, QImage::Format_RGB32},  {1.75, QImage::Format_RGB32},
        {2.5, QImage::Format_RGB32},  {2, QImage::Format_ARGB32_Premultiplied},
        {1.5, QImage::Format_ARGB32_Premultiplied},
    };
    std::mt19937 random(11);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (const Case& c : cases)
        for (int round = 0; round < 20; ++round) {
            const PixelMapping mapping(c.ratio);
            const bool whole = c.ratio == std::floor(c.ratio);
            QImage picture(uniform(1, 90), uniform(1, 70), QImage::Format_RGB32);
            picture.fill(Qt::white);
            scribble(picture, random, 40);
            QImage device = devicefor(picture, c.ratio, c.format);
            const Rect area{0, 0, device.width(), device.height()};
            paint(device, picture, QRect(0, 0, device.width(), device.height()), area);
            // Changes in a few rectangles, each told as the canvas tells it.
            QRegion region;
            for (int i = uniform(1, 4); i > 0; --i) {
                const int left = uniform(0, picture.width() - 1), top = uniform(0, picture.height() - 1);
                const Rect changed{left, top, uniform(left + 1, picture.width()), uniform(top + 1, picture.height())};
                for (int y = changed.top; y < changed.bottom; ++y)
                    for (int x = changed.left; x < changed.right; ++x)
                        picture.setPixel(x, y, 0xFF000000u | std::uniform_int_distribution<QRgb>(0, 0xFFFFFF)(random));
                region += repaintrect(changed, mapping);
            }
            paint(device, picture, region, area);
            const std::string what = "ratio " + std::to_string(c.ratio) + ", format " + std::to_string(c.format) +
                                     ", round " + std::to_string(round);
            ASSERT_EQ(device, blocks(picture, c.ratio, c.format, {}, area)) << what;
            if (whole) {
                ASSERT_EQ(device, qtwhole(picture, c.ratio, c.format)) << what;
            }
        }
}

// At a fractional ratio a line one picture pixel wide is one whole block thick all along: no
// device row or column of it is shared with a neighbour.
TEST(PicturePaint, ALineOnePixelWideIsEvenlyThickAtFractionalRatios)
{
    for (qreal ratio : {1.25, 1.5, 1.75, 2.5}) {
        const int k = std::max(1, int(std::floor(ratio)));
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, 17, 0xFF0000FFu);
        QImage device = devicefor(picture, ratio, QImage::Format_RGB32);
        paint(device, picture, QRect(0, 0, device.width(), device.height()), {0, 0, device.width(), device.height()});
        for (int x = 0; x < picture.width() * k; ++x) {
            int thick = 0, first = -1;
            for (int y = 0; y < device.height(); ++y)
                if (device.pixel(x, y) == 0xFF0000FFu) {
                    thick += 1;
                    first = first < 0 ? y : first;
                }
            ASSERT_EQ(thick, k) << "ratio " << ratio << ", column " << x;
            ASSERT_EQ(first, 17 * k) << "ratio " << ratio << ", column " << x;
        }
    }
}

// A device the pixels cannot be written into straight (another format, a fractional offset) and
// a device offset shows the same pixels as the window's backing store.
TEST(PicturePaint, AnyDeviceShowsThePixelsOfTheBackingStore)
{
    const struct {
        qreal ratio;
        QImage::Format format;
        QPoint translate;  // logical
    } cases[] = {
        {1, QImage::Format_RGB888, {}},     {1.5, QImage::Format_RGB888, {}}, {2, QImage::Format_RGB888, {}},
        {2.5, QImage::Format_RGB888, {}},   {2, QImage::Format_RGB32, {-4, -6}}, {1.5, QImage::Format_RGB32, {-4, -6}},
        {1.5, QImage::Format_RGB888, {-4, -6}},
    };
    std::mt19937 random(5);
    for (const auto& c : cases) {
        QImage picture(47, 31, QImage::Format_RGB32);
        picture.fill(Qt::white);
        scribble(picture, random, 30);
        QImage device = devicefor(picture, c.ratio, c.format);
        const Rect area{3, 2, device.width() - 5, device.height() - 1};
        // The region as the widget's, in its logical pixels before the painter's translation.
        paint(device, picture, QRect(-10, -10, device.width() + 20, device.height() + 20), area, c.translate);
        const QPoint offset(int(c.translate.x() * c.ratio), int(c.translate.y() * c.ratio));
        ASSERT_EQ(device, blocks(picture, c.ratio, c.format, offset, area))
            << "ratio " << c.ratio << ", format " << c.format << ", offset " << offset.x() << "," << offset.y();
    }
}
