// The drawing area's keys: each moves the keyboard pointer or becomes the events a left button
// makes at its pixel, through the mouse's own handlers.
#include "tform1.h"

void TForm1::keypress()
{
    const TPoint p = pointer_.position();
    pointer_.press();
    down(p.X, p.Y, true, true);
}

void TForm1::keyrelease()
{
    const TPoint p = pointer_.position();
    pointer_.release();
    up(p.X, p.Y, true, true);
}

// Losing the focus lets a held button go where the pointer is, as a lost capture does. The error
// box of a key's failed step takes the focus while that key's events run.
void TForm1::focusarea(bool focused)
{
    if (!focused && pointer_.held()) {
        const bool keying = keying_;
        keying_ = true;
        keyrelease();
        keying_ = keying;
    }
    if (!focused)
        stoplistening();
    pointer_.focus(focused, surface_.width(), surface_.height());
    tell();
}

// While the mouse holds the capture, or another button holds a picked point, the keys are taken
// and do nothing: a second gesture would tear the mouse's drag. After an error let the held point
// go, the key that releases is taken by the error, as the mouse's release is. Any key stops a
// sound that plays.
bool TForm1::key(Key key, bool shift)
{
    if (!pointer_.at())
        return false;
    stoplistening();
    if (!pointer_.held() && (captured_ || !state_.adding))
        return true;
    const int width = surface_.width(), height = surface_.height();
    bool used = true;
    keying_ = true;
    switch (key) {
    case Key::left:
    case Key::right:
    case Key::up:
    case Key::down:
        pointer_.step(key, shift, width, height);
        if (pointer_.held())
            moveat(pointer_.position().X, pointer_.position().Y, true);
        else
            say(speech::moved(scene()));
        break;
    case Key::enter:
        if (!pointer_.held())
            keypress();
        keyrelease();
        break;
    case Key::space:
        if (pointer_.held())
            keyrelease();
        else
            keypress();
        break;
    case Key::escape:
        if (!pointer_.held()) {
            used = false;
            break;
        }
        pointer_.moveto(pointer_.pressedat());
        moveat(pointer_.position().X, pointer_.position().Y, false);
        keyrelease();
        break;
    case Key::pageup:
    case Key::pagedown:
    case Key::home:
    case Key::end: {
        const bool went = pointer_.topoint(key, state_, width, height);
        if (went && pointer_.held())
            moveat(pointer_.position().X, pointer_.position().Y, true);
        else
            say(speech::wenttopoint(scene(), went, key));
        break;
    }
    case Key::listen:
        listen(shift);
        break;
    }
    keying_ = false;
    tell();
    playlistened();
    return used;
}
