// Painting a changed region of the picture, at every device pixel ratio, gives the device the
// pixels that Qt's own painting of the whole picture gives it.
#include "picturepaint.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

QImage devicefor(const QImage& picture, qreal ratio, QImage::Format format)
{
    QImage device(int(std::ceil(picture.width() * ratio)), int(std::ceil(picture.height() * ratio)), format);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::magenta);
    return device;
}

// The whole picture drawn as the window drew it before it painted only what changed.
QImage whole(const QImage& picture, qreal ratio, QImage::Format format)
{
    QImage device = devicefor(picture, ratio, format);
    QPainter painter(&device);
    painter.drawImage(0, 0, picture);
    return device;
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

} // namespace

TEST(PicturePaint, ChangedRegionsGiveThePixelsOfTheWholePicture)
{
    struct Case {
        qreal ratio;
        QImage::Format format;
    };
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
            QImage picture(uniform(1, 90), uniform(1, 70), QImage::Format_RGB32);
            picture.fill(Qt::white);
            scribble(picture, random, 40);
            QImage device = whole(picture, c.ratio, c.format);
            // Changes in a few rectangles, each told as the canvas tells it.
            QRegion region;
            for (int i = uniform(1, 4); i > 0; --i) {
                const int left = uniform(0, picture.width() - 1), top = uniform(0, picture.height() - 1);
                const Rect changed{left, top, uniform(left + 1, picture.width()), uniform(top + 1, picture.height())};
                for (int y = changed.top; y < changed.bottom; ++y)
                    for (int x = changed.left; x < changed.right; ++x)
                        picture.setPixel(x, y, 0xFF000000u | std::uniform_int_distribution<QRgb>(0, 0xFFFFFF)(random));
                region += repaintrect(changed, c.ratio);
            }
            {
                QPainter painter(&device);
                paintpicture(painter, picture, region);
            }
            const QImage expected = whole(picture, c.ratio, c.format);
            ASSERT_EQ(device, expected) << "ratio " << c.ratio << ", format " << c.format << ", round " << round;
        }
}
