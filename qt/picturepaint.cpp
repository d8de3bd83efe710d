#include "picturepaint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using Pixel = std::uint32_t;

Rect intersected(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Where the painter writes straight into an image of opaque 32-bit pixels at the mapping's ratio
// and a whole device offset, that image, and the offset in offset.
QImage* rasterimage(QPainter& painter, const PixelMapping& mapping, QPoint& offset)
{
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied &&
        image->format() != QImage::Format_ARGB32)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != mapping.ratio() || t.m22() != mapping.ratio() ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || std::abs(t.dx()) > 1e9 || std::abs(t.dy()) > 1e9)
        return nullptr;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return image;
}

} // namespace

// Qt maps a rectangle's corners and rounds them (qt_mapFillRect), so neighbouring rectangles
// share their device edge, as PixelMapping::device rounds a logical position.
Rect devicerect(const QRect& logical, const PixelMapping& mapping)
{
    return {mapping.device(logical.left()), mapping.device(logical.top()), mapping.device(logical.left() + logical.width()),
            mapping.device(logical.top() + logical.height())};
}

QRect repaintrect(const Rect& changed, const PixelMapping& mapping)
{
    const Rect r = mapping.logicalrect(mapping.devicerect(changed));
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void paintpicture(QPainter& painter, const PictureView& picture, const PixelMapping& mapping, const QRegion& region,
                  const Rect& area)
{
    QPoint offset;
    if (QImage* device = rasterimage(painter, mapping, offset)) {
        const Rect onimage =
            intersected(area, {-offset.x(), -offset.y(), device->width() - offset.x(), device->height() - offset.y()});
        const std::ptrdiff_t stride = device->bytesPerLine() / static_cast<int>(sizeof(Pixel));
        for (const QRect& r : region) {
            const Rect d = intersected(devicerect(r, mapping), onimage);
            if (d.empty())
                continue;
            Pixel* target = reinterpret_cast<Pixel*>(device->scanLine(d.top + offset.y())) + (d.left + offset.x());
            mapping.paint(picture.pixels, picture.width, picture.height, d, target, stride);
        }
        return;
    }
    // Any other device: the same device pixels, drawn as an image over the logical place they
    // cover, for Qt to scale to the device.
    const qreal ratio = mapping.ratio();
    for (const QRect& r : region) {
        const Rect d = intersected(devicerect(r, mapping), area);
        if (d.empty())
            continue;
        QImage tile(d.right - d.left, d.bottom - d.top, QImage::Format_RGB32);
        mapping.paint(picture.pixels, picture.width, picture.height, d, reinterpret_cast<Pixel*>(tile.bits()),
                      tile.bytesPerLine() / static_cast<int>(sizeof(Pixel)));
        painter.drawImage(QRectF(d.left / ratio, d.top / ratio, tile.width() / ratio, tile.height() / ratio), tile);
    }
}
