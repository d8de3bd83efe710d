#pragma once

#include "rect.h"

#include <QImage>
#include <QRect>
#include <QRegion>

class QPainter;

// The logical rectangle to repaint for a changed rectangle of the picture. At a fractional
// device pixel ratio a device pixel straddles two picture pixels, so one more on every side.
QRect repaintrect(const Rect& changed, qreal ratio);

// Paints the region of the picture (logical pixels, as the picture's own) through the painter,
// whose device shows each picture pixel as Qt's nearest-neighbour scaling of the whole picture
// would: at an integer scale straight into the device's pixels by a loop of ours, else by Qt.
void paintpicture(QPainter& painter, const QImage& picture, const QRegion& region);

// Each pixel of the rectangle as a scale x scale block of target, from its device pixel
// (x * scale + dx, y * scale + dy).
void enlarge(const QImage& picture, const QRect& rect, int scale, uchar* target, qsizetype stride, int dx, int dy);
