#pragma once

#include "canvas.h"
#include "curvestate.h"
#include "dragtables.h"
#include "marker.h"
#include "previewtraces.h"
#include "tpoint.h"

#include <array>
#include <cstdint>
#include <vector>

struct TraceLines;

// Dragging the picked point, with the curve and the two next-to-last de Boor points traced live
// on the canvas. Each move erases the last preview and draws the new one, or, when the picture
// is still the one the last move left, writes only where colours may change. The tables, which
// last as long as the process, hold the preview last sampled; the drag holds it as drawn.
class Drag {
public:
    Drag(CurveState& state, DragTables& tables, Canvas& canvas);
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    // A point was picked: what the drag keeps is computed afresh, here, so that the first move
    // costs what a later one does.
    void start();
    // The picked point goes to (X, Y), its preview with it.
    void move(int X, int Y);
    // The canvas is about to be resized: the drawn lines are counted out at the size they were
    // counted at, so that the layers, all zero again, serve the new size without being made again.
    void resizing();
    // The canvas was resized, and counts no lines any more.
    void resized() { coverage_ = false; }
    // A point's marker drawn in the pen between moves, as a pick and a release draw it. Drawn
    // right after a move or another such marker, it is remembered, so that the next move still
    // writes narrowly: it draws the marker's tiles again, as the whole move would.
    void betweenmoves(TPoint p, TColor pen);
    // A trace as the last move of this drag drew it, in the order of previewtraces.h: its drawn
    // vertices, none before the drag's first move (the tables then hold an older drag's preview).
    struct Drawn {
        const TPoint* vertices;
        int count;
    };
    Drawn drawn(int trace) const
    {
        return {tracevertices(trace), moved_ ? drawnlines(trace, tracelast(trace)) + 1 : 0};
    }

private:
    void erasepreview();
    void movegrabbed(int X, int Y);
    // The markers of the points not picked are drawn by unmoved, the picked point's last by moved.
    void drawmarkers(void (*unmoved)(Canvas&, TPoint) = marker, void (*moved)(Canvas&, TPoint) = marker);
    void marknarrowly(int X, int Y);
    void pairlines(TraceLines* lines) const;
    void keepdrawn(bool counted);
    bool drawnunchanged() const;
    void samplepreview();
    // The preview's sampling into the tables given, one per trace, with each one's last index.
    void samplepreview(TPoint* const* tables, std::int32_t* last);
    void drawpreview();
    // The preview's traces in the order of previewtraces.h: their stored vertices and last index.
    const TPoint* tracevertices(int trace) const
    {
        return (trace == 0 ? tables_.dragcurve : trace == 1 ? tables_.dragnext : tables_.dragprev).data();
    }
    int tracelast(int trace) const
    {
        return trace == 0 ? tables_.dragcurvelast : trace == 1 ? tables_.dragnextlast : tables_.dragprevlast;
    }

    CurveState& state_;
    DragTables& tables_;
    Canvas& canvas_;
    // The last move's preview as drawn, and the picture's revision right after it.
    std::array<std::vector<TPoint>, previewtraces> drawn_;
    std::uint64_t drawnrevision_ = ~std::uint64_t{0};
    // The markers drawn since the last move, over its picture (betweenmoves).
    static constexpr int maxbetween = 4;
    std::array<TPoint, maxbetween> between_{};
    int betweencount_ = 0;
    bool coverage_ = false;  // the canvas's layers count drawn_'s drawn lines
    bool moved_ = false;     // the tables hold this drag's preview
    // Where the pick samples the preview, which the tables, holding the one drawn, must keep.
    std::vector<TPoint> picksampled_;
};
