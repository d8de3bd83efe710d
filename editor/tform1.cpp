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
    drag_.resizing();
    surface_.resize(width, height);
    resized(width, height);
}

void TForm1::resizekeeping(int width, int height)
{
    drag_.resizing();
    surface_.resizekeeping(width, height);
    resized(width, height);
}

void TForm1::resized(int width, int height)
{
    drag_.resized();
    pointer_.fit(width, height);
    if (pointer_.focused())
        tell();
}

// While the keys hold the left button, the mouse's moves and releases are not the keys' gesture's
// and are left out; a mouse press takes the gesture over.
void TForm1::mousedown(int X, int Y, bool captures)
{
    pointer_.release();
    down(X, Y, captures, false);
}

void TForm1::mousemove(int X, int Y)
{
    if (!pointer_.held())
        moveat(X, Y, false);
}

void TForm1::mouseup(int X, int Y, bool endscapture)
{
    if (!pointer_.held())
        up(X, Y, endscapture, false);
}

void TForm1::mousecancel(int X, int Y)
{
    if (pointer_.held())
        return;
    const bool handled = cancelled_;
    cancelled_ = false;
    captured_ = false;
    if (handled || state_.adding)
        return;
    guarded([this, X, Y] { rataup(X, Y); }, [this](const speech::Scene& b, const speech::Scene& a) {
        return dragsentence(speech::released(b, a), b.adding);
    });
}

// A new press starts a gesture of its own: where the error box took the release of a cancelled
// capture, nothing else would end the wait for it.
void TForm1::down(int X, int Y, bool captures, bool bykey)
{
    cancelled_ = false;
    captured_ = captured_ || captures;
    guarded([this, X, Y] { ratadown(X, Y); },
            [bykey](const speech::Scene& b, const speech::Scene& a) { return speech::pressed(b, a, bykey); });
}

// A mouse's move says nothing: its release says where the point and the traces went.
void TForm1::moveat(int X, int Y, bool bykey)
{
    guarded([this, X, Y] { ratamou(X, Y); }, [this, bykey](const speech::Scene&, const speech::Scene& a) {
        return bykey ? dragsentence(speech::moved(a), a.adding) : std::string();
    });
}

// After an error let the mouse go, the releases until the capturing button is up were already
// handled, at (-1, -1).
void TForm1::up(int X, int Y, bool endscapture, bool bykey)
{
    if (cancelled_) {
        cancelled_ = !endscapture;
        return;
    }
    if (endscapture)
        captured_ = false;
    guarded([this, X, Y] { rataup(X, Y); }, [this, bykey](const speech::Scene& b, const speech::Scene& a) {
        const std::string said = speech::released(b, a);
        return bykey ? said : dragsentence(said, b.adding);
    });
}

// The sentence of a picked point's move, then where the traces lie: built only when said, so
// that a step no one hears costs nothing more.
std::string TForm1::dragsentence(const std::string& said, bool adding) const
{
    const std::string traces = adding ? std::string() : speech::traces(drag_);
    return traces.empty() ? said : said + " " + traces;
}

void TForm1::run(formlayout::Command command)
{
    const Handler h = handler(command);
    if (!h)
        return;
    const std::string typed = platform_.text(Box::Editorder);
    guarded([this, h] { (this->*h)(); }, [this, command, &typed](const speech::Scene& b, const speech::Scene& a) {
        return speech::command(command, b, a, typed, platform_.text(Box::Editorder));
    });
}

template <class Body>
void TForm1::guarded(Body body)
{
    guarded(body, [](const speech::Scene&, const speech::Scene&) { return std::string(); });
}

// A handler nested in another (a box written from a handler) lets its errors end the outer one
// too; the outermost reports them, or says what the event changed.
template <class Body, class Words>
void TForm1::guarded(Body body, Words words)
{
    if (depth_ > 0) {
        body();
        return;
    }
    std::optional<std::string> failure;
    const std::uint64_t drawn = surface_.revision();
    const speech::Scene before = scene();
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
    else
        say(words(before, scene()));
    tell();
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

speech::Scene TForm1::scene() const
{
    const std::optional<TPoint> at = pointer_.at();
    return speech::Scene(state_, at, at ? pointer_.onpoint(state_) : std::nullopt);
}

// A key's sentences, one for each of its events, are said together once the key is done.
void TForm1::say(const std::string& sentence)
{
    if (sentence.empty())
        return;
    if (keying_) {
        saying_ += saying_.empty() ? sentence : " " + sentence;
        return;
    }
    platform_.announce(sentence);
}

void TForm1::tell()
{
    if (keying_)
        return;
    if (!saying_.empty()) {
        platform_.announce(saying_);
        saying_.clear();
    }
    const speech::Scene now = scene();
    if (now == told_)
        return;
    told_ = now;
    platform_.accessiblechanged();
}
