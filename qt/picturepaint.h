#pragma once

#include "pixelmapping.h"
#include "rect.h"

#include <QRect>
#include <QRegion>

#include <cstdint>

class QPainter;

// The picture's pixels as the editor stores them: width x height, row by row.
struct PictureView {
    const std::uint32_t* pixels;
    int width;
    int height;
};

// The device pixels a logical rectangle covers, as Qt's raster painting rounds its edges.
Rect devicerect(const QRect& logical, const PixelMapping& mapping);
// The logical rectangle to repaint for a changed rectangle of the picture.
QRect repaintrect(const Rect& changed, const PixelMapping& mapping);

// Paints the logical region of the window through the painter, inside the drawing area (device
// pixels from the window's top left one), as the mapping shows the picture: each picture pixel a
// block of whole device pixels, white past the picture. Into a 32-bit image at the mapping's ratio
// (a window's backing store, or an image a widget is rendered into) by writing its pixels, else
// through Qt.
void paintpicture(QPainter& painter, const PictureView& picture, const PixelMapping& mapping, const QRegion& region,
                  const Rect& area);
