// A move that writes only where colours may change. The picture is the one the last move left
// (same revision, same tables), whose last writes were the old preview's lines. A line the same in
// the old and the new drawn preview (same trace, same two vertices) is kept. Its erasing is never
// the last write at a pixel, since its drawing follows, so it is left out. At a pixel that only
// kept lines and the markers of unmoved points write, the same writes end there in the same order
// and colours as in the last move, so the colour stays. So the changed lines and the picked point's
// markers are marked first (markpolyline, markmarker); the kept lines and the other markers then
// write on marked tiles only (drawpolylinewithinmarks, markerwithinmarks), where each pixel gets
// every write of the whole move that can be its last, in its order. The changed lines draw whole
// (drawpolyline), on the tiles marked for them. The colours and drawn lines are previewtraces.h's, as
// in the whole move's drawing, so the two cannot differ.
#include "tform1.h"

#include "knots.h"

#include <algorithm>
#include <cstring>

namespace {

// A trace's old and new lines: those kept, the same at the start and at the end of both drawn
// parts, and the rest, which are changed.
struct TraceLines {
    const TPoint* old;
    int olderased, olddrawn;  // the erasing takes one line more of a trace than its drawing did
    const TPoint* now;
    int nowdrawn;
    int head = 0, tail = 0;  // lines kept

    void pairends()
    {
        // Lines before the first vertex that differs are the same; so from the end.
        const int most = std::min(olddrawn, nowdrawn);
        while (head < most && old[head + 1] == now[head + 1])
            ++head;
        if (!(old[0] == now[0]))
            head = 0;
        while (tail < most - head && old[olddrawn - tail - 1] == now[nowdrawn - tail - 1])
            ++tail;
        if (tail > 0 && !(old[olddrawn] == now[nowdrawn]))
            tail = 0;
    }
};

using Draw = void (Canvas::*)(const TPoint* vertices, int count);

// Draws a trace's runs of lines 0 .. lines - 1, in order, the kept ones with kept and the changed
// ones with changed; a null one leaves its runs out. Within one trace all lines have one colour,
// so the order of its runs does not matter.
void drawruns(Canvas& c, const TPoint* v, int lines, int drawn, const TraceLines& t, Draw kept, Draw changed)
{
    auto run = [&](int first, int last, Draw draw) {
        if (draw && last > first)
            (c.*draw)(v + first, last - first + 1);
    };
    run(0, t.head, kept);
    run(t.head, drawn - t.tail, changed);
    run(drawn - t.tail, drawn, kept);
    run(drawn, lines, changed);
}

} // namespace

void TForm1::keepdrawn()
{
    for (int t = 0; t < previewtraces; ++t)
        drawn_[t].assign(tracevertices(t), tracevertices(t) + tracelast(t) + 1);
    drawnrevision_ = surface_.revision();
}

bool TForm1::drawnunchanged() const
{
    for (int t = 0; t < previewtraces; ++t)
        if (drawn_[t].size() != static_cast<std::size_t>(tracelast(t)) + 1 ||
            std::memcmp(drawn_[t].data(), tracevertices(t), drawn_[t].size() * sizeof(TPoint)) != 0)
            return false;
    return true;
}

// As erasepreview, movegrabbed, the sampling and drawpreview, in the same drawing order, with the
// sampling first: it draws nothing, and tells which lines stay. The old preview is drawn_.
void TForm1::marknarrowly(int X, int Y)
{
    const TPoint oldgrabbed = state_.points[state_.grabbed];
    state_.points[state_.grabbed] = {X, Y};
    try {
        buildknots(state_);
        samplepreview();
    } catch (...) {
        // What the whole move had drawn before failing: the old preview erased and the markers.
        surface_.setpencolor(clWhite);
        for (const std::vector<TPoint>& v : drawn_)
            surface_.polyline(v.data(), static_cast<int>(v.size()));
        erasemarker(oldgrabbed);
        drawmarkers();
        throw;
    }
    TraceLines traces[previewtraces];
    for (int t = 0; t < previewtraces; ++t) {
        const int olderased = static_cast<int>(drawn_[t].size()) - 1;
        traces[t] = {drawn_[t].data(), olderased, drawnlines(t, olderased), tracevertices(t), drawnlines(t, tracelast(t))};
        traces[t].pairends();
    }
    for (const TraceLines& t : traces) {
        drawruns(surface_, t.old, t.olderased, t.olddrawn, t, nullptr, &Canvas::markpolyline);
        drawruns(surface_, t.now, t.nowdrawn, t.nowdrawn, t, nullptr, &Canvas::markpolyline);
    }
    markmarker(surface_, oldgrabbed);
    markmarker(surface_, state_.points[state_.grabbed]);
    surface_.setpencolor(clWhite);
    for (const TraceLines& t : traces)
        drawruns(surface_, t.old, t.olderased, t.olddrawn, t, nullptr, &Canvas::drawpolyline);
    erasemarker(oldgrabbed);
    drawmarkers(markerwithinmarks);
    for (int t = 0; t < previewtraces; ++t) {
        surface_.setpencolor(tracecolours[t]);
        drawruns(surface_, traces[t].now, traces[t].nowdrawn, traces[t].nowdrawn, traces[t],
                 &Canvas::drawpolylinewithinmarks, &Canvas::drawpolyline);
    }
    surface_.setpencolor(clBlack);
}
