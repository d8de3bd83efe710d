#pragma once

#include "box.h"
#include "rect.h"
#include "sound.h"

#include <string>

// What a window system gives the editor. Each platform implements it beside its window, in a
// folder of its own; the editor calls nothing else of it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string text(Box box) const = 0;
    // Shows the new text without raising the box's change event: the editor runs the change
    // handler itself, nested in the write, as a box written from a handler does.
    virtual void settext(Box box, const std::string& text) = 0;
    // The drawing area's picture changed inside the rectangle; the platform shows it.
    virtual void repaintarea(const Rect& area) = 0;
    // Lets the mouse go before an error is shown; the editor has already had its release.
    virtual void releasecapture() = 0;
    // The system's modal error box with a stop icon and one OK button.
    virtual void showerror(const std::string& caption, const std::string& text) = 0;
    // The error box's caption is made from the executable's name.
    virtual std::string executablepath() const = 0;
    // Starts playing the sound, stopping any still playing; the samples stay as they are until the
    // next play or stopsound. False, playing nothing, where there is no sound device.
    virtual bool play(const Sound& sound) = 0;
    virtual void stopsound() = 0;
    // A short message over the drawing area's bottom left corner (statusstrip.h), never a box,
    // shown until the next; "" hides it.
    virtual void showstatus(const std::string& text) = 0;
    // One short polite announcement of what an event changed, for assistive technology.
    virtual void announce(const std::string& sentence) = 0;
    // The drawing area's description, its list of points or the keyboard pointer changed: the
    // window reads them again from the editor, repaints its pointer and tells its accessibility.
    virtual void accessiblechanged() = 0;
};
