#pragma once

#include "curvestate.h"
#include "dragtables.h"
#include "fakeplatform.h"
#include "formlayout.h"
#include "tform1.h"

// A benchmark curve in a window of its own, which draws into its image, and the moves the
// benchmarks make on it: shared by bench/ and the browser's benchmark module (web/bench).
struct BenchWindow {
    // Started first, as a window is before any event, so that its start-up reset comes before the curve.
    explicit BenchWindow(const CurveState& curve) : form(state, drag, platform)
    {
        form.activate();
        state = curve;
    }
    // As a press on the middle point leaves it.
    void pickmiddle()
    {
        state.adding = false;
        state.grabbed = state.lastpoint / 2;
    }
    // The first move after the pick, where what the drag keeps is computed.
    void firstmove() { move(200, 200); }
    // A later move of the drag, the step-th; it differs from the one before in both coordinates.
    void dragstep(int step) { move(200 + step % 40, 200 + step % 30); }
    // As the window delivers each event: its handler, then the changes taken for repainting,
    // which also clears the picture's marks for the next event. The repaints are let go, so
    // that their list keeps its room.
    void move(int X, int Y)
    {
        form.mousemove(X, Y);
        platform.repainted.clear();
    }
    // A left press and its release, which hold the mouse between them.
    void press(int X, int Y)
    {
        form.mousedown(X, Y, true);
        platform.repainted.clear();
    }
    void release(int X, int Y)
    {
        form.mouseup(X, Y, true);
        platform.repainted.clear();
    }
    // A click on "Draw B-spline".
    void plot()
    {
        form.run(formlayout::Command::bspline);
        platform.repainted.clear();
    }

    CurveState state;
    DragTables drag;
    FakePlatform platform;
    TForm1 form;
};
