// A move that writes only where colours may change. The picture is the one the last move left
// (same revision, same tables), whose last writes were the old preview's lines, or the markers a
// pick or a release drew over it (Drag::betweenmoves), whose tiles are marked and drawn again. A line the same in
// the old and the new drawn preview (same trace, same two vertices) is kept. At a pixel that only
// kept lines and the markers of unmoved points write, the same writes end there in the same order
// and colours as in the last move, so the colour stays. So only the changed lines and the picked
// point's markers are marked (markpolyline, markmarker) and drawn. The traces are drawn in order,
// each in one colour, after the markers, so a pixel a trace's line writes ends with the colour of
// the highest such trace, and one that none writes with the markers' colour or the erasing white.
// The canvas counts the drawn lines of each trace at every pixel (its layers): the changed lines
// are counted out and in, and each pixel they write takes the colour its counts give then. The
// last such write comes with or after the last change of its counts, so it gives the pixel's
// colour at the end of the move; the kept lines need not be drawn again. The markers on marked
// tiles are then drawn under the layers, as the whole move draws them before the traces. The
// colours and drawn lines are previewtraces.h's, as in the whole move's drawing, so the two cannot
// differ.
#include "drag.h"

#include "erasemarker.h"
#include "knots.h"

#include <algorithm>
#include <cstring>

namespace {

// The lines first .. last - 1 of a polyline, when there are any.
template <class Lines>
void run(const TPoint* v, int first, int last, Lines lines)
{
    if (last > first)
        lines(v + first, last - first + 1);
}

} // namespace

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

    // The changed lines, in runs: the old ones drawn, those erased (one more), and the new ones.
    template <class Lines>
    void olddrawnchanged(Lines lines) const { run(old, head, olddrawn - tail, lines); }
    template <class Lines>
    void olderasedonly(Lines lines) const { run(old, olddrawn, olderased, lines); }
    template <class Lines>
    void olderasedchanged(Lines lines) const
    {
        olddrawnchanged(lines);
        olderasedonly(lines);
    }
    template <class Lines>
    void nowchanged(Lines lines) const { run(now, head, nowdrawn - tail, lines); }
};

static_assert(maxvertices - 1 <= Coverage::maxlines, "a trace's lines are counted per pixel");

// The old preview's lines and the new one's, paired at both ends: the old preview is drawn_.
void Drag::pairlines(TraceLines* lines) const
{
    for (int t = 0; t < previewtraces; ++t) {
        const int olderased = static_cast<int>(drawn_[t].size()) - 1;
        lines[t] = {drawn_[t].data(), olderased, drawnlines(t, olderased), tracevertices(t), drawnlines(t, tracelast(t))};
        lines[t].pairends();
    }
}

// The traces' drawn lines, counted as layers, follow drawn_. Only the changed lines are counted
// out and in, as the kept ones are counted already; after a resize, which leaves nothing counted,
// all of them are counted in. A move that narrowed has counted its own.
void Drag::keepdrawn(bool counted)
{
    if (!counted && coverage_) {
        TraceLines lines[previewtraces];
        pairlines(lines);
        for (int t = 0; t < previewtraces; ++t) {
            lines[t].olddrawnchanged([this, t](const TPoint* v, int n) { canvas_.countlayer(t, v, n, -1); });
            lines[t].nowchanged([this, t](const TPoint* v, int n) { canvas_.countlayer(t, v, n, 1); });
        }
    } else if (!counted) {
        for (int t = 0; t < previewtraces; ++t)
            canvas_.countlayer(t, tracevertices(t), drawnlines(t, tracelast(t)) + 1, 1);
    }
    for (int t = 0; t < previewtraces; ++t)
        drawn_[t].assign(tracevertices(t), tracevertices(t) + tracelast(t) + 1);
    coverage_ = true;
    drawnrevision_ = canvas_.revision();
}

void Drag::resizing()
{
    if (coverage_)
        for (int t = 0; t < previewtraces; ++t)
            canvas_.countlayer(t, drawn_[t].data(), drawnlines(t, static_cast<int>(drawn_[t].size()) - 1) + 1, -1);
    coverage_ = false;
}

bool Drag::drawnunchanged() const
{
    for (int t = 0; t < previewtraces; ++t)
        if (drawn_[t].size() != static_cast<std::size_t>(tracelast(t)) + 1 ||
            std::memcmp(drawn_[t].data(), tracevertices(t), drawn_[t].size() * sizeof(TPoint)) != 0)
            return false;
    return true;
}

// As erasepreview, movegrabbed, the sampling and drawpreview, in the same drawing order, with the
// sampling first: it draws nothing, and tells which lines stay. The old preview is drawn_.
void Drag::marknarrowly(int X, int Y)
{
    const TPoint oldgrabbed = state_.points[state_.grabbed];
    state_.points[state_.grabbed] = {X, Y};
    try {
        buildknots(state_);
        samplepreview();
    } catch (...) {
        // What the whole move had drawn before failing: the old preview erased and the markers.
        canvas_.setpencolor(clWhite);
        for (const std::vector<TPoint>& v : drawn_)
            canvas_.polyline(v.data(), static_cast<int>(v.size()));
        erasemarker(canvas_, oldgrabbed);
        drawmarkers();
        throw;
    }
    TraceLines traces[previewtraces];
    pairlines(traces);
    Canvas& c = canvas_;
    auto mark = [&c](const TPoint* v, int n) { c.markpolyline(v, n); };
    for (const TraceLines& t : traces) {
        t.olderasedchanged(mark);
        t.nowchanged(mark);
    }
    markmarker(c, oldgrabbed);
    markmarker(c, state_.points[state_.grabbed]);
    for (int i = 0; i < betweencount_; ++i)
        markmarker(c, between_[i]);
    c.setlayercolours(tracecolours);
    c.setpencolor(clWhite);
    for (int t = 0; t < previewtraces; ++t) {
        const TraceLines& lines = traces[t];
        lines.olddrawnchanged([&c, t](const TPoint* v, int n) { c.undrawlayer(t, v, n); });
        lines.olderasedonly([&c](const TPoint* v, int n) { c.drawcovered(v, n); });
        lines.nowchanged([&c, t](const TPoint* v, int n) { c.drawlayer(t, v, n); });
    }
    erasemarker(canvas_, oldgrabbed, markerunderlayers);
    drawmarkers(markerunderlayers, markerunderlayers);
    canvas_.setpencolor(clBlack);
}
