// The drag's move. A move whose picture is the last move's writes narrowly (narrowmarks.cpp); any
// other, whole here.
#include "drag.h"

#include "colors.h"
#include "erasemarker.h"
#include "knots.h"

Drag::Drag(CurveState& state, DragTables& tables, Canvas& canvas)
    : state_(state), tables_(tables), canvas_(canvas), picksampled_(previewtraces * maxvertices)
{
}

void Drag::move(int X, int Y)
{
    const bool narrow = coverage_ && canvas_.revision() == drawnrevision_ && drawnunchanged();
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
    betweencount_ = 0;
    moved_ = true;
}

// The last preview, all of its stored vertices, and the picked point's marker, in white.
void Drag::erasepreview()
{
    canvas_.setpencolor(clWhite);
    for (int t = 0; t < previewtraces; ++t)
        canvas_.polyline(tracevertices(t), tracelast(t) + 1);
    erasemarker(canvas_, state_.points[state_.grabbed]);
}

// The other markers do not depend on the picked point, so it may move before they are drawn.
void Drag::movegrabbed(int X, int Y)
{
    state_.points[state_.grabbed] = {X, Y};
    drawmarkers();
}

void Drag::drawpreview()
{
    for (int t = 0; t < previewtraces; ++t) {
        canvas_.setpencolor(tracecolours[t]);
        canvas_.polyline(tracevertices(t), drawnlines(t, tracelast(t)) + 1);
    }
    canvas_.setpencolor(clBlack);
}
