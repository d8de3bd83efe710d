#include "picturepaint.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstring>

QRect repaintrect(const Rect& changed, qreal ratio)
{
    const QRect r(changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top);
    return ratio == std::floor(ratio) ? r : r.adjusted(-1, -1, 1, 1);
}

namespace {

using Pixel = std::uint32_t;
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

void scalerow(const Pixel* in, int count, int scale, Pixel* out)
{
    if (scale == 1)
        std::memcpy(out, in, sizeof(Pixel) * count);
    else if (scale == 2)
        doublerow(in, count, out);
    else
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < scale; ++j)
                out[i * scale + j] = in[i];
}

// Where the painter writes straight into an image of opaque 32-bit pixels at an integer scale
// and offset (a window's backing store, or an image a widget is rendered into), that image.
QImage* integerdevice(QPainter& painter, int& scale, int& dx, int& dy)
{
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied &&
        image->format() != QImage::Format_ARGB32)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() < 1 || t.m11() != std::floor(t.m11()) ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    scale = static_cast<int>(t.m11());
    dx = static_cast<int>(t.dx());
    dy = static_cast<int>(t.dy());
    return image;
}

int floordiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The logical pixels whose whole block lies on the device.
QRect wholeblocks(const QImage& device, int scale, int dx, int dy)
{
    const int left = -floordiv(dx, scale), top = -floordiv(dy, scale);
    const int right = floordiv(device.width() - dx, scale), bottom = floordiv(device.height() - dy, scale);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

// At an integer scale s Qt's nearest neighbour shows at device pixel d the picture pixel
// floor((d + 1/2) / s) = floor(d / s), since d / s and (d + 1/2) / s share their floor: that is
// a block of s x s per pixel (the test compares with Qt's own scaling).
void enlarge(const QImage& picture, const QRect& rect, int scale, uchar* target, qsizetype stride, int dx, int dy)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* in = reinterpret_cast<const Pixel*>(picture.constScanLine(y)) + rect.left();
        uchar* first = target + (qsizetype{y} * scale + dy) * stride + qsizetype{rect.left() * scale + dx} * 4;
        scalerow(in, rect.width(), scale, reinterpret_cast<Pixel*>(first));
        for (int j = 1; j < scale; ++j)
            std::memcpy(first + j * stride, first, std::size_t(rect.width()) * scale * 4);
    }
}

void paintpicture(QPainter& painter, const QImage& picture, const QRegion& region)
{
    const QRegion area = region & picture.rect();
    int scale = 1, dx = 0, dy = 0;
    if (QImage* device = integerdevice(painter, scale, dx, dy)) {
        const QRect fits = wholeblocks(*device, scale, dx, dy);
        uchar* const bits = device->bits();
        for (const QRect& r : area)
            if (const QRect shown = r & fits; !shown.isEmpty())
                enlarge(picture, shown, scale, bits, device->bytesPerLine(), dx, dy);
        return;
    }
    painter.setClipRegion(area);
    painter.drawImage(0, 0, picture);
}
