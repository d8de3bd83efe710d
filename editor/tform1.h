#pragma once

#include "canvas.h"
#include "curvestate.h"
#include "dragtables.h"
#include "marker.h"
#include "platform.h"
#include "previewtraces.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The editor's one window: a drawing area backed by a picture, and the panel of controls, as
// any platform shows them. The platform feeds it its events; the handlers change the curve
// state and draw into the picture, which the platform is asked to show.
class TForm1 {
public:
    using Handler = void (TForm1::*)();

    static constexpr int panelwidth = 127;

    TForm1(CurveState& state, DragTables& drag, Platform& platform);

    const Canvas& canvas() const { return surface_; }

    // Events, as the platform delivers them; each runs its handler to completion.
    // The first activation, or the first event of any kind, runs the start-up reset.
    void activate();
    // The client area's new size; the drawing area is what the panel leaves of it.
    void resize(int clientwidth, int clientheight);
    // A press that captures holds the mouse until the release that ends the capture.
    void mousedown(int X, int Y, bool captures);
    void mousemove(int X, int Y);
    void mouseup(int X, int Y, bool endscapture);
    // A button's click or a box's change, as the user made it.
    void run(Handler handler);
    void changed(Box box) { run(changehandler(box)); }

    void inici();
    void ratadown(int X, int Y);
    void rataup(int X, int Y);
    void ratamou(int X, int Y);
    void poligoncontrol();
    void bspline();
    void canviaorder();
    void bototanca();
    void botoborrar();
    void borraultim();
    void borraprimer();
    void puntaborrar();
    void borraunpunt();
    void desferborra();

private:
    static Handler changehandler(Box box) { return box == Box::Editorder ? &TForm1::canviaorder : &TForm1::puntaborrar; }
    void writebox(Box box, const std::string& text);
    void erasemarker(TPoint p);
    void erasepreview();
    void movegrabbed(int X, int Y);
    // The markers of the points not picked are drawn by unmoved, the picked point's last.
    void drawmarkers(void (*unmoved)(Canvas&, TPoint) = marker);
    void marknarrowly(int X, int Y);
    void keepdrawn();
    bool drawnunchanged() const;
    void samplepreview();
    void drawpreview();
    // The preview's traces in the order of previewtraces.h: their stored vertices and last index.
    const TPoint* tracevertices(int trace) const
    {
        return (trace == 0 ? drag_.dragcurve : trace == 1 ? drag_.dragnext : drag_.dragprev).data();
    }
    int tracelast(int trace) const
    {
        return trace == 0 ? drag_.dragcurvelast : trace == 1 ? drag_.dragnextlast : drag_.dragprevlast;
    }
    template <class Body>
    void guarded(Body body);
    void fail(const std::string& message);

    CurveState& state_;
    DragTables& drag_;
    Platform& platform_;
    Canvas surface_;
    int clientwidth_;
    int clientheight_;
    bool started_ = false;
    bool captured_ = false;   // a press holds the mouse until its release
    bool cancelled_ = false;  // an error let the mouse go: the release it held has been handled
    int depth_ = 0;           // handlers running; more than one when a box write nests its change handler
    // The last move's preview as drawn, and the picture's revision right after it.
    std::array<std::vector<TPoint>, previewtraces> drawn_;
    std::uint64_t drawnrevision_ = ~std::uint64_t{0};
};
