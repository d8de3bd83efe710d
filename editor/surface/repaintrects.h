#pragma once

#include "picture.h"
#include "rect.h"
#include "tilemarks.h"

// Turns the marked tiles of a picture into the rectangles a window repaints, against a copy of
// the picture as the last rectangles left it, so that only where colours changed is repainted.
class RepaintRects {
public:
    static constexpr int maxrects = 64;

    // As the picture resizes: a new strip is white, as the window's is.
    void resize(int width, int height) { shown_.resize(width, height); }
    // The window shows these pixels of the picture, as it paints a new strip after a resize.
    void shown(const Picture& now, const Rect& r) { shown_.copyrect(now, r); }
    // Writes at most maxrects rectangles that together cover every pixel whose colour differs from
    // the copy, and gives their count; takes the marks.
    int take(const Picture& now, TileMarks& marks, Rect* rects);

private:
    Rect tilechanges(const Picture& now, int tx, int ty);

    Picture shown_;
};
