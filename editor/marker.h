#pragma once

#include "canvas.h"
#include "tpoint.h"

// The point marker: the ellipse in the rectangle (x-2, y-2, x+2, y+2), a circle over pixels
// x-2 .. x+1, y-2 .. y+1, drawn as a stamp of the pixels the ellipse gives.
void marker(Canvas& c, TPoint p);
// The same marker's parts for a drawing in parts: on marked tiles only and under the layers
// (Canvas::stampunderlayers), and the marking of its tiles.
void markerunderlayers(Canvas& c, TPoint p);
void markmarker(Canvas& c, TPoint p);
