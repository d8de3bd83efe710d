#pragma once

#include "rect.h"

#include <cstddef>
#include <cstdint>

// How a window shows the picture on its screen: each picture pixel as a square block of whole
// device pixels, scale() on a side, from the drawing area's top left corner. Whole blocks keep a
// line one pixel wide evenly thick at any ratio (blocks of 1.5 device pixels would show as 1 or 2);
// at a fractional ratio the drawing area holds accordingly more picture pixels.
//
// Three spaces: logical pixels (the toolkit's, a page's CSS pixels, Windows' 96-dpi pixels),
// device pixels (the screen's), and picture pixels (the editor's, in which every drawing and every
// mouse position is given).
class PixelMapping {
public:
    // Device pixels per logical pixel: the window's dots per inch over 96, a page's devicePixelRatio.
    explicit PixelMapping(double ratio = 1);

    double ratio() const { return ratio_; }
    // Device pixels per picture pixel, on either axis: max(1, floor(ratio)).
    int scale() const { return scale_; }

    // The device pixel under a logical position. Events carry the device position over the ratio,
    // so rounding gives it back. Held to the 32-bit range; not a number is 0.
    int device(double logical) const;
    // A designed length, such as the panel's width, in device pixels, rounded half away from zero.
    int devicelength(int logical) const;
    // The first logical position whose device pixel is the given one or past it: a widget placed
    // there, by a toolkit that places widgets in logical pixels, covers no device pixel before it.
    int logical(int device) const;
    // The picture pixel whose block holds the device pixel, left of or above the area too.
    int picture(int device) const;
    // The picture pixel drawn under a logical position: where a click there lands.
    int pictureat(double logical) const { return picture(device(logical)); }

    // The device pixels showing a rectangle of the picture.
    Rect devicerect(const Rect& picture) const;
    // The picture pixels a rectangle of device pixels shows, in whole or in part.
    Rect picturerect(const Rect& device) const;
    // A rectangle of logical pixels whose device pixels cover the device rectangle, for toolkits
    // that take repaint areas in logical pixels, however they round.
    Rect logicalrect(const Rect& device) const;

    // Writes the device pixels of the rectangle, from target (the rectangle's top left pixel,
    // stride pixels a row): each the picture's pixel whose block holds it, or white past the
    // picture's right and bottom edges. Pixels as the picture stores them.
    void paint(const std::uint32_t* picture, int width, int height, const Rect& device, std::uint32_t* target,
               std::ptrdiff_t stride) const;

private:
    double ratio_;
    int scale_;
};
