#pragma once

#include "colors.h"

#include <array>

// The keyboard pointer as every window draws it over the picture, never into it: a cross of a
// black core in a white rim, centred on the pointer's picture pixel. Against every colour the
// picture has one of the two layers stands out by at least 3:1: the core against white (21:1),
// the rim against black (21:1), red (4.0:1), green (5.1:1) and blue (8.6:1).
// A bar covers the pixels x + left .. x + left + width - 1 (and so for y) around the pointer's
// pixel (x, y) at one device pixel per logical pixel; a window with more device pixels per picture
// pixel centres it on the pixel's block and scales it by its ratio.
namespace keypointershape {

struct Bar {
    int left, top, width, height;  // in pixels from the pointer's pixel
    TColor color;
};

// The rim first, the core over it.
constexpr int arm = 7;   // the core's reach from the pointer's pixel
constexpr int core = 1;  // the core is 2 * core + 1 pixels thick
constexpr int rim = 1;   // the rim around the core
constexpr std::array<Bar, 4> bars = {{
    {-arm - rim, -core - rim, 2 * (arm + rim) + 1, 2 * (core + rim) + 1, clWhite},
    {-core - rim, -arm - rim, 2 * (core + rim) + 1, 2 * (arm + rim) + 1, clWhite},
    {-arm, -core, 2 * arm + 1, 2 * core + 1, clBlack},
    {-core, -arm, 2 * core + 1, 2 * arm + 1, clBlack},
}};
// With more contrast asked for (the page's prefers-contrast: more, Windows' high contrast), the
// same cross with every bar this many logical pixels thicker on each side.
constexpr int morecontrast = 1;

} // namespace keypointershape
