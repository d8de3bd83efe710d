#pragma once

#include "sound.h"
#include "sweep.h"

// The curve as sound: its drawn vertices swept from the first to the last in sweepseconds, the
// pitch following the height on the drawing area and the pan the horizontal position, with a
// click where each new knot span begins. Same sweep and area size, same samples.
Sound curvesound(const Sweep& sweep, int width, int height);

// 3 seconds for a curve up to the area's diagonal long, a second more for each further half
// diagonal up to 6; 2 for one shorter than a quarter diagonal.
int sweepseconds(const Sweep& sweep, int width, int height);

// A click's length and where the one of a span starting at this step begins.
constexpr int clickframes = Sound::rate * 3 / 1000;
int clickframe(int step, int frames);
