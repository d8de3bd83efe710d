// Dragging a picked point, with the curve and the two next-to-last de Boor points traced live.
// A move whose picture is the last move's writes narrowly (narrowmarks.cpp); any other, whole here.
#include "tform1.h"

#include "knots.h"

void TForm1::ratamou(int X, int Y)
{
    if (state_.adding || state_.lastpoint <= 0)
        return;
    const bool narrow = coverage_ && surface_.revision() == drawnrevision_ && drawnunchanged();
    if (narrow) {
        marknarrowly(X, Y);
    } else {
        erasepreview();
        movegrabbed(X, Y);
        buildknots(state_);
        samplepreview();
        drawpreview();
    }
    keepdrawn(narrow);
}

// The last preview, all of its stored vertices, and the picked point's marker, in white.
void TForm1::erasepreview()
{
    surface_.setpencolor(clWhite);
    for (int t = 0; t < previewtraces; ++t)
        surface_.polyline(tracevertices(t), tracelast(t) + 1);
    erasemarker(state_.points[state_.grabbed]);
}

// The other markers do not depend on the picked point, so it may move before they are drawn.
void TForm1::movegrabbed(int X, int Y)
{
    state_.points[state_.grabbed] = {X, Y};
    drawmarkers();
}

void TForm1::drawpreview()
{
    for (int t = 0; t < previewtraces; ++t) {
        surface_.setpencolor(tracecolours[t]);
        surface_.polyline(tracevertices(t), drawnlines(t, tracelast(t)) + 1);
    }
    surface_.setpencolor(clBlack);
}
