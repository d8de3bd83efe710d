/*
 * Drawing calls advance the revision, even an ellipse whose rectangle is empty. Ordinary ones then
 * mark the area they may write in marks_ and paint picture_ with the stored pen or brush pixel.
 * The two within-marks calls add no marks here: they hand over the existing ones, so marking has
 * to come first.
 */
#include "canvas.h"

#include "drawwithinmarks.h"

#include <algorithm>

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    picture_.resize(width, height);
    shown_.resize(width, height);
    marks_.resize(width, height);
    ++revision_;
}

void Canvas::ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    if (x2 <= x1 || y2 <= y1)
        return;
    marks_.markrect(x1, y1, x2, y2);
    picture_.ellipse(x1, y1, x2, y2, penpixel_, brushpixel_);
}

void Canvas::stamp(std::int64_t x, std::int64_t y, const Stamp& s)
{
    ++revision_;
    markstamp(x, y);
    picture_.stamp(x, y, s, penpixel_, brushpixel_, [](int, int) { return true; });
}

void Canvas::lineto(TPoint p)
{
    ++revision_;
    marks_.markline(penpos_, p);
    picture_.line(penpos_, p, penpixel_);
    // Moved last, because both the marking and the line start from the old position.
    penpos_ = p;
}

void Canvas::fillrect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    ++revision_;
    marks_.markrect(x1, y1, x2, y2);
    picture_.fillrect(x1, y1, x2, y2, brushpixel_);
}

void Canvas::drawpolylinewithinmarks(const TPoint* vertices, int count)
{
    ++revision_;
    polylinewithinmarks(picture_, marks_, vertices, count, penpixel_);
}

void Canvas::stampwithinmarks(std::int64_t x, std::int64_t y, const Stamp& s)
{
    ++revision_;
    ::stampwithinmarks(picture_, marks_, x, y, s, penpixel_, brushpixel_);
}
