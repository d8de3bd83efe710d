#pragma once

#include "canvas.h"
#include "marker.h"
#include "tpoint.h"

// A point's marker painted over in white, pen and brush, by draw; the pen is left black.
void erasemarker(Canvas& c, TPoint p, void (*draw)(Canvas&, TPoint) = marker);
