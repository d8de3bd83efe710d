#pragma once

#include "pixelmapping.h"
#include "platform.h"
#include "rgbamirror.h"
#include "tform1.h"
#include "windowgeometry.h"

#include <cstddef>
#include <string>
#include <vector>

// The window's geometry for a page of so many CSS pixels at its devicePixelRatio.
inline WindowGeometry pagegeometry(const PixelMapping& m, double width, double height)
{
    return windowgeometry(m.device(width), m.device(height), m);
}

// The editor's window on a web page: the page's script feeds it the events of its controls and
// canvas in CSS pixels, and puts the picture's changed pixels on the canvas, whose pixels are the
// picture's, each shown as a block of whole device pixels.
class WebWindow : private Platform {
public:
    WebWindow(CurveState& state, DragTables& drag);

    // The page's size in CSS pixels and its devicePixelRatio, at start and after every change.
    // The system changes it unasked (a turned phone, a zoom): a drawing a smaller size cut off
    // comes back when the picture grows again (TForm1::resizekeeping).
    void resize(double width, double height, double ratio);
    // A press at a CSS position of the canvas. reach: how far from a point, in CSS pixels, a
    // finger or a pen still picks it; 0 for the mouse, which keeps the editor's hit test.
    void press(double x, double y, bool captures, double reach);
    void move(double x, double y);
    void release(double x, double y, bool endscapture);
    // The system took the capturing press back, the pointer last at (x, y).
    void cancel(double x, double y);
    // The control at this row of the table was clicked, or its text changed by the user.
    void run(std::size_t index);
    // Whether leaving the page would lose a drawing.
    bool holdspoints() const { return state_.lastpoint >= 0; }
    // The canvas got or lost the keyboard focus; a key pressed on it, as the editor's Key.
    void focusarea(bool focused);
    bool key(int key, bool shift);
    // A key the area has no use for, which still stops the sound.
    void otherkey() { form_.otherkey(); }
    // What the page shows assistive technology and draws over the canvas, one line each: the
    // area's description; the pointer's picture pixel "x y", or nothing; then each point's item.
    const std::string& accessible();

private:
    std::string text(Box box) const override;
    void settext(Box box, const std::string& text) override;
    void repaintarea(const Rect& area) override;
    void releasecapture() override;
    void showerror(const std::string& caption, const std::string& text) override;
    // The page's name, as the error box's caption shows it.
    std::string executablepath() const override { return "Uniform-bsplines"; }
    bool play(const Sound& sound) override;
    void stopsound() override;
    void showstatus(const std::string& text) override;
    void announce(const std::string& sentence) override;
    void accessiblechanged() override;

    // The whole picture again, after the canvas was resized, which clears it.
    void repaintall() { repaintarea({0, 0, form_.canvas().width(), form_.canvas().height()}); }
    // The rectangles changed since the last call, put on the canvas in one call of the page.
    void show();

    const CurveState& state_;
    TForm1 form_;
    PixelMapping mapping_;
    RgbaMirror rgba_;
    std::vector<int> changed_;  // left, top, width and height of each rectangle not yet shown
    std::string accessible_;
};
