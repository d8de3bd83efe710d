// Dragging a picked point, with the curve and the two next-to-last de Boor points traced live.
#include "tform1.h"

#include "knots.h"
#include "sampling.h"

void TForm1::ratamou(int X, int Y)
{
    if (state_.adding || state_.lastpoint <= 0)
        return;
    erasepreview();
    movegrabbed(X, Y);
    buildknots(state_);
    samplepreview();
    drawpreview();
}

// The last preview, all of its stored vertices, and the picked point's marker, in white.
void TForm1::erasepreview()
{
    surface_.setpencolor(clWhite);
    surface_.polyline(drag_.dragcurve.data(), drag_.dragcurvelast + 1);
    surface_.polyline(drag_.dragnext.data(), drag_.dragnextlast + 1);
    surface_.polyline(drag_.dragprev.data(), drag_.dragprevlast + 1);
    erasemarker(state_.points[state_.grabbed]);
}

void TForm1::movegrabbed(int X, int Y)
{
    for (int i = 0; i <= state_.lastpoint; ++i)
        if (i != state_.grabbed)
            marker(surface_, state_.points[i]);
    state_.points[state_.grabbed] = {X, Y};
    marker(surface_, state_.points[state_.grabbed]);
    surface_.setpencolor(clBlack);
}

// One sampling pass serves the curve and both traces. At order 1 there is no level below the
// curve: the traces keep a single vertex, so nothing of them is drawn or erased.
void TForm1::samplepreview()
{
    const int k = state_.order;
    TPoint* tables[] = {drag_.dragcurve.data(), drag_.dragnext.data(), drag_.dragprev.data()};
    std::int32_t* lasts[] = {&drag_.dragcurvelast, &drag_.dragnextlast, &drag_.dragprevlast};
    const int traces = k >= 2 ? 3 : 1;
    CurveSampler sampler = k >= 2 ? CurveSampler(state_, {{k - 1, 0}, {k - 2, 0}, {k - 2, 1}})
                                  : CurveSampler(state_, {{k - 1, 0}});
    std::int32_t last[] = {0, 0, 0};
    for (int t = 0; t < 3; ++t) {
        tables[t][0] = sampler.vertex(t < traces ? t : 0);
        *lasts[t] = 0;
    }
    // Each step writes its vertex past the last one and keeps it only if it moved: whether a trace
    // moves is close to a coin toss, too costly to branch on. Step i writes at most index i.
    // Past the start vertex nothing can fail: buildknots leaves every span at least 1 long.
    while (sampler.next())
        for (int t = 0; t < traces; ++t) {
            tables[t][last[t] + 1] = sampler.vertex(t);
            last[t] += sampler.moved(t);
        }
    for (int t = 0; t < traces; ++t)
        *lasts[t] = last[t];
}

// The traces are drawn one vertex short of what they store.
void TForm1::drawpreview()
{
    surface_.polyline(drag_.dragcurve.data(), drag_.dragcurvelast + 1);
    surface_.setpencolor(clGreen);
    surface_.polyline(drag_.dragnext.data(), drag_.dragnextlast);
    surface_.setpencolor(clRed);
    surface_.polyline(drag_.dragprev.data(), drag_.dragprevlast);
    surface_.setpencolor(clBlack);
}
