#include "tform1.h"

#include "errortext.h"
#include "formlayout.h"

#include <exception>
#include <optional>

TForm1::TForm1(CurveState& state, DragTables& drag, Platform& platform)
    : state_(state), platform_(platform),
      surface_(formlayout::clientwidth - formlayout::panelwidth, formlayout::clientheight), drag_(state, drag, surface_)
{
}

void TForm1::activate()
{
    if (started_)
        return;
    started_ = true;
    inici();
}

void TForm1::resize(int width, int height)
{
    surface_.resize(width, height);
    drag_.resized();
}

void TForm1::resizekeeping(int width, int height)
{
    surface_.resizekeeping(width, height);
    drag_.resized();
}

// A new press starts a gesture of its own: where the error box took the release of a cancelled
// capture, nothing else would end the wait for it.
void TForm1::mousedown(int X, int Y, bool captures)
{
    cancelled_ = false;
    captured_ = captured_ || captures;
    guarded([this, X, Y] { ratadown(X, Y); });
}

void TForm1::mousemove(int X, int Y)
{
    guarded([this, X, Y] { ratamou(X, Y); });
}

// After an error let the mouse go, the releases until the capturing button is up were already
// handled, at (-1, -1).
void TForm1::mouseup(int X, int Y, bool endscapture)
{
    if (cancelled_) {
        cancelled_ = !endscapture;
        return;
    }
    if (endscapture)
        captured_ = false;
    guarded([this, X, Y] { rataup(X, Y); });
}

void TForm1::mousecancel(int X, int Y)
{
    const bool handled = cancelled_;
    cancelled_ = false;
    captured_ = false;
    if (handled || state_.adding)
        return;
    guarded([this, X, Y] { rataup(X, Y); });
}

void TForm1::run(formlayout::Command command)
{
    const Handler h = handler(command);
    if (!h)
        return;
    guarded([this, h] { (this->*h)(); });
}

// Runs a handler as an event does. A handler nested in another (a box written from a handler)
// lets its errors end the outer one too; the outermost reports them.
template <class Body>
void TForm1::guarded(Body body)
{
    if (depth_ > 0) {
        body();
        return;
    }
    std::optional<std::string> failure;
    const std::uint64_t drawn = surface_.revision();
    ++depth_;
    try {
        activate();
        body();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    --depth_;
    if (surface_.revision() != drawn) {
        Rect changes[Canvas::maxchanges];
        const int count = surface_.takechanges(changes);
        for (int i = 0; i < count; ++i)
            platform_.repaintarea(changes[i]);
    }
    if (failure)
        fail(*failure);
}

// The capture ends first, releasing the mouse at (-1, -1), as a cancelled capture does.
void TForm1::fail(const std::string& message)
{
    if (captured_) {
        captured_ = false;
        cancelled_ = true;
        platform_.releasecapture();
        guarded([this] { rataup(-1, -1); });
    }
    platform_.showerror(errorcaption(platform_.executablepath()), errortext(message));
}

// A write that changes the text runs the box's change handler at once, nested.
void TForm1::writebox(Box box, const std::string& text)
{
    if (platform_.text(box) == text)
        return;
    platform_.settext(box, text);
    (this->*handler(formlayout::controls[formlayout::control(box)].command))();
}
