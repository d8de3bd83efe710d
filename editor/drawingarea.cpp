/*
 * A child widget of the window that names and describes itself for assistive technology.
 */
#include "drawingarea.h"

DrawingArea::DrawingArea(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("drawingarea"));
    // Qt delivers mouse events as if this widget were absent, so no mouse handler here would run.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Drawing area"));
    setAccessibleDescription(QStringLiteral("Click to place a control point; press on a point and drag it to move it. "
                                            "The control polygon is drawn in blue, the curve in red and blue, "
                                            "one colour per knot span."));
}
