#pragma once

#include "picture.h"
#include "tilemarks.h"

// The pixels a picture's drawing would write, only where their tile is marked, marking nothing:
// for lines and stamps whose caller knows their pixels elsewhere end with the colours they have.
void polylinewithinmarks(Picture& picture, TileMarks& marks, const TPoint* vertices, int count, Pixel pen);
void stampwithinmarks(Picture& picture, const TileMarks& marks, std::int64_t x, std::int64_t y, const Stamp& s,
                      Pixel pen, Pixel brush);
