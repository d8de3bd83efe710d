#pragma once

#include "sound.h"
#include "tpoint.h"

// The control polygon as sound: a short tone for each point in order, at the pitch and pan of its
// place on the drawing area, as the curve's sweep would sound there.
Sound polygonsound(const TPoint* points, int count, int width, int height);

// Each point's slot: 300 ms, shorter where that would take more than 6 seconds; its tone sounds
// for the first two thirds of it.
int polygonslotms(int count);
