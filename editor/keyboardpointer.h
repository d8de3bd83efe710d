#pragma once

#include "curvestate.h"
#include "key.h"
#include "tpoint.h"

#include <optional>

// The drawing area's keyboard pointer: a picture pixel kept inside the picture, which the keys
// move, and the left button it holds down between Space and its release. It knows nothing of the
// events it becomes; TForm1 turns its steps into the mouse's.
class KeyboardPointer {
public:
    // The first focus puts the pointer in the middle of the picture; later ones find it where it
    // was left, brought inside a picture that shrank meanwhile.
    void focus(bool focused, int width, int height);
    bool focused() const { return focused_; }
    void fit(int width, int height);
    // Where it is while the area has the focus and a picture to point into.
    std::optional<TPoint> at() const;
    TPoint position() const { return at_; }

    // The arrow's step: one pixel, with Shift ten, kept inside the picture.
    void step(Key arrow, bool shift, int width, int height);
    // Page Down and Page Up: the next and the previous control point; Home and End: the first
    // and the last. Points outside the picture, which the pointer cannot reach, are passed over.
    // False when there is none to go to.
    bool topoint(Key key, const CurveState& s, int width, int height);
    // The point the pointer is on: the one it was last put on while it is still there (a closed
    // polygon's last point lies on its first), or else the lowest one at its pixel.
    std::optional<int> onpoint(const CurveState& s) const;

    // The held left button, pressed at the pointer.
    void press() { held_ = true, pressedat_ = at_; }
    void release() { held_ = false; }
    bool held() const { return held_; }
    TPoint pressedat() const { return pressedat_; }
    void moveto(TPoint p) { at_ = p; }

private:
    bool focused_ = false;
    bool placed_ = false;  // the first focus has put it somewhere
    int width_ = 0, height_ = 0;
    TPoint at_{};
    std::optional<int> point_;  // the point Page Down, Page Up, Home or End last went to
    bool held_ = false;
    TPoint pressedat_{};
};
