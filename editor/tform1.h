#pragma once

#include "box.h"
#include "canvas.h"
#include "curvestate.h"
#include "drag.h"
#include "dragtables.h"
#include "formlayout.h"
#include "key.h"
#include "keyboardpointer.h"
#include "platform.h"
#include "sound.h"
#include "speech.h"

#include <optional>
#include <string>
#include <vector>

// The editor's one window: a drawing area backed by a picture, and the panel of controls, as
// any platform shows them. The platform feeds it its events; the handlers change the curve
// state and draw into the picture, which the platform is asked to show.
class TForm1 {
public:
    TForm1(CurveState& state, DragTables& drag, Platform& platform);

    const Canvas& canvas() const { return surface_; }

    // Events, as the platform delivers them; each runs its handler to completion.
    // The first activation, or the first event of any kind, runs the start-up reset.
    void activate();
    // The picture's new size, in picture pixels: the drawing area's (windowgeometry.h).
    void resize(int width, int height);
    // As resize, for a window the system resizes unasked (a page on a turned phone, a zoom, a
    // soft keyboard): the drawing a smaller area cut off comes back when it grows again, as the
    // drawing is the user's only output.
    void resizekeeping(int width, int height);
    // A press that captures holds the mouse until the release that ends the capture.
    void mousedown(int X, int Y, bool captures);
    void mousemove(int X, int Y);
    void mouseup(int X, int Y, bool endscapture);
    // The system took back the capturing press (a touch cancelled, a release lost): the capture
    // ends; a picked point is let go at (X, Y), and where none was picked nothing is placed.
    void mousecancel(int X, int Y);
    // A button's click or a box's change, as the user made it.
    void run(formlayout::Command command);
    void changed(Box box) { run(formlayout::controls[formlayout::control(box)].command); }

    // The keyboard. The drawing area is one focus stop after the panel's last control; while it
    // has the focus a pointer stays on a picture pixel, and each key becomes the events a left
    // button makes there, so that the keys draw the mouse's pixels.
    void focusarea(bool focused);
    // True when the editor used the key; the window then swallows it.
    bool key(Key key, bool shift);
    // Any other key pressed while the drawing area has the focus: it uses none, but it stops a
    // sound that plays and takes the status message away, as every key does.
    void otherkey() { stoplistening(); }
    // Where each window draws the pointer (keypointershape.h) over the picture, never into it.
    std::optional<TPoint> keypointer() const { return pointer_.at(); }

    // What assistive technology hears of the drawing area (speech.h).
    std::string areadescription() const { return speech::description(scene()); }
    std::vector<std::string> pointitems() const { return speech::pointitems(scene()); }

private:
    // What follows either resize: the drag, the keyboard pointer and what assistive technology hears.
    void resized(int width, int height);
    // The handlers, the window's behaviour, each run by the events above.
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

    using Handler = void (TForm1::*)();
    // The handler of each command of the window's table; a command left out does not compile
    // without a warning.
    static constexpr Handler handler(formlayout::Command command)
    {
        using formlayout::Command;
        switch (command) {
        case Command::none: return nullptr;
        case Command::poligoncontrol: return &TForm1::poligoncontrol;
        case Command::botoborrar: return &TForm1::botoborrar;
        case Command::bototanca: return &TForm1::bototanca;
        case Command::borraultim: return &TForm1::borraultim;
        case Command::canviaorder: return &TForm1::canviaorder;
        case Command::bspline: return &TForm1::bspline;
        case Command::borraprimer: return &TForm1::borraprimer;
        case Command::borraunpunt: return &TForm1::borraunpunt;
        case Command::puntaborrar: return &TForm1::puntaborrar;
        case Command::desferborra: return &TForm1::desferborra;
        }
        return nullptr;
    }
    void writebox(Box box, const std::string& text);
    // The events, from the mouse or from the keys, and the sentence each says of what it changed.
    void down(int X, int Y, bool captures, bool bykey);
    // A key's drag says where the traces lie at each step, the mouse's at its release.
    void up(int X, int Y, bool endscapture, bool bykey);
    void moveat(int X, int Y, bool bykey);
    void keypress();
    void keyrelease();
    // H: the curve's or the polygon's sound made and what it plays said; it plays once that is said.
    void listen(bool polygon);
    void playlistened();
    void stoplistening();
    // Runs a handler as an event does; words(before, after) says what it changed.
    template <class Body>
    void guarded(Body body);
    template <class Body, class Words>
    void guarded(Body body, Words words);
    speech::Scene scene() const;
    std::string dragsentence(const std::string& said, bool adding) const;
    void say(const std::string& sentence);
    // Tells the window when the description, the list or the pointer changed since it was last told.
    void tell();
    void fail(const std::string& message);

    CurveState& state_;
    Platform& platform_;
    Canvas surface_;
    Drag drag_;  // draws on surface_
    bool started_ = false;
    bool captured_ = false;   // a press holds the mouse until its release
    bool cancelled_ = false;  // an error let the mouse go: the release it held has been handled
    int depth_ = 0;           // handlers running; more than one when a box write nests its change handler
    KeyboardPointer pointer_;
    bool keying_ = false;     // a key's events run: their sentences are said as one, after them
    std::string saying_;
    speech::Scene told_;      // as the window was last told of it
    Sound sound_;             // the samples the window plays, kept until the next sound
    bool listened_ = false;   // a sound made, to be played once its sentence is said
    bool sounding_ = false;   // the window may still be playing it
    bool status_ = false;     // the window shows a status message
};
