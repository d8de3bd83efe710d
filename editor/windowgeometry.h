#pragma once

#include "pixelmapping.h"
#include "rect.h"

// Where a window puts the panel and the drawing area in its client area, and the picture the area
// holds. Every window takes them from here, so the same client size at the same ratio gives the
// same picture whatever the toolkit.
struct WindowGeometry {
    // In device pixels of the client area, from its top left corner.
    Rect area;
    Rect panel;
    // In picture pixels: the whole blocks that fit in the area. Device pixels past them show white.
    int picturewidth;
    int pictureheight;
};

// For a client area of so many device pixels: the panel its designed width, rounded to device
// pixels, at the right edge and as tall as the client area; the drawing area the rest. A client
// narrower than the panel has no drawing area, and the panel starts at its left edge.
WindowGeometry windowgeometry(int clientwidth, int clientheight, const PixelMapping& m);
