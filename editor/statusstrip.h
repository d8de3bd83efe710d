#pragma once

#include "colors.h"

// The short message a window shows over the drawing area's bottom left corner, without a box and
// without touching the picture: what a listener was told and a sighted user must see too, such as
// there being no sound device. Logical pixels, scaled by each window's mapping.
namespace statusstrip {

constexpr int margin = 4;   // from the area's left and bottom edges
constexpr int padding = 3;  // around the text, inside the border
// Black on the pale yellow of a tooltip, with a grey border: far above 4.5:1 against each other.
constexpr TColor text = clBlack;
constexpr TColor background = 0xE1FFFF;
constexpr TColor border = 0x808080;

}  // namespace statusstrip
