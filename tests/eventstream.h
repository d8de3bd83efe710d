#pragma once

// One window driven through a long seeded stream of random user events, checking after every
// event what must always hold. EVENTSTREAM_SEED (a number, or "random") and EVENTSTREAM_EVENTS
// replay or vary a run; EVENTSTREAM_TRACE=1 prints every event. The stream, its checks and the
// situations it must reach are the same on every platform; each platform's fixture says where
// the window system sends a mouse event and delivers it.

#include "canvas.h"
#include "curvestate.h"
#include "dragtables.h"
#include "errortext.h"
#include "formlayout.h"
#include "integertext.h"
#include "tform1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace eventstream {

constexpr int defaultevents = 20000;
constexpr std::uint64_t defaultseed = 1;

inline std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

// What the stream is weighted to reach: each is counted once per event that meets it.
enum Situation {
    fulltable,
    orderabovepoints,
    highorderfull,
    noarea,
    degreewithnopoints,
    commandonempty,
    commandonfull,
    clickonfulltable,
    dragstep,
    failingdragstep,
    otherbuttondroppedoutside,
    errorinleftdrag,
    releasetakenbyerror,
    farcoordinates,
    beyondint32,
    conversionerror,
    degreewrittenback,
    situations
};

inline const char* const situationnames[situations] = {
    "events with a full table (201 points)",
    "events with the order above the number of points",
    "curves and drag steps at order >= 100 with 201 points",
    "events with no drawing area (window 127 wide or less, or 0 high)",
    "keys typed into the degree box with no points",
    "commands on an empty list",
    "commands on a full list",
    "clicks on the drawing area with a full table",
    "drag steps",
    "drag steps failing (fewer points than the order)",
    "right or middle drags released outside the window",
    "errors during a left drag",
    "releases the error box took after an error ended a capture",
    "mouse events beyond +-2^30 reaching the window",
    "mouse events beyond the 32-bit range reaching the window",
    "conversion errors",
    "degree box texts written back",
};

// The texts worth typing into either box; random digits come on top.
inline const std::vector<std::string> texts = {
    "",           "-",          "+",           "$",           "0x",  "$FFFFFFFF", "2147483647", "-2147483648",
    "2147483648", "99999999999", " -3",        "+5",          "x1F", "0",         "1",          "-1",
    "200",        "201",        "abc",         "$7FFFFFFF",   "0X10", " ",        "3 ",         "--1",
};

// The coordinate a handler gets for a position: rounded half away from zero, as
// QPointF::toPoint() does, and held to the 32-bit range.
inline std::int32_t handlercoordinate(double v)
{
    const double r = std::round(v);
    if (r >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

inline bool isinteger(const std::string& text)
{
    try {
        strtoint(text);
        return true;
    } catch (const ConvertError&) {
        return false;
    }
}

enum class Mouse { press, release, doubleclick, move };
enum PointerButton : unsigned { nobutton = 0, left = 1, right = 2, middle = 4 };
// The degree box and the point box have rules of their own; any other box of the window's table
// takes random texts as they do.
constexpr Box orderbox = Box::Editorder;
constexpr Box pointbox = Box::editpoint;

struct Point {
    double x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

struct Size {
    Size(int w, int h) : width(w), height(h) {}
    int width, height;
};

// Where the window system sends a mouse event: nowhere, to the drawing area, whose handlers
// get it, or to another part of the window.
struct Target {
    bool reached = false;
    bool area = false;
    const void* id = nullptr;  // the same id, the same receiver
    std::string name;
};

class Stream {
    const CurveState& state_;
    const DragTables& drag_;

public:
    Stream(const CurveState& state, const DragTables& drag, int events = defaultevents)
        : state_(state), drag_(drag), total_(events)
    {
        if (const auto seed = environment("EVENTSTREAM_SEED"))
            seed_ = *seed == "random" ? std::random_device{}() : std::stoull(*seed);
        if (const auto events = environment("EVENTSTREAM_EVENTS"))
            total_ = std::stoi(*events);
        trace_ = environment("EVENTSTREAM_TRACE").has_value();
        random_.seed(seed_);
        // Evaluating a curve costs about order² per sample; at order 201 that is 150 ms a drag
        // step, so the stream affords the equivalent of a few of those, apart for orders from
        // 100 up, so that the middle ones cannot use up what the high ones need. The high ones
        // it spends on full tables only, where order 201 fills all 402 knots.
        for (double& b : budget_)
            b = 3.0 * maxpoints * maxpoints * total_ / defaultevents;
    }
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

protected:
    // --- what each platform's fixture gives ---

    virtual int windowwidth() const = 0;
    virtual int windowheight() const = 0;
    virtual const Canvas& surface() const = 0;
    // Where the window system sends the event, given what has gone before.
    virtual Target route(Mouse type, Point p, PointerButton button) = 0;
    // An event that reached no part of the window.
    virtual void dropped(Mouse, PointerButton) {}
    // The platform's capture rule, as it tells the editor: whether a press holds the mouse,
    // and whether a release (with held_ the buttons still held) lets it go.
    virtual bool presscaptures(PointerButton button) const = 0;
    virtual bool releaseendscapture(PointerButton button) const = 0;
    // Sends the event to the target route() chose, with held_ already the buttons held after it.
    virtual void deliver(Mouse type, Point p, PointerButton button, const Target& target) = 0;
    // Clicks the panel's button (0 for Button1) as a click straight on it does; sets clicked_.
    virtual void clickbutton(int index) = 0;
    // Selects the box's whole text, as typing over it starts; then keys replace it one by one.
    virtual void selectall(Box box) = 0;
    // One key into the box, '\b' for backspace; every change of its text goes into changes_.
    virtual void sendkey(Box box, char key) = 0;
    virtual std::string boxtext(Box box) const = 0;
    virtual void resizeto(Size size) = 0;
    // Now and then, what the event loop would do between events.
    virtual void settle() {}
    // What else must hold after each event on this platform.
    virtual void checkplatform() {}
    struct Reported {
        std::string caption;
        std::string text;
    };
    virtual std::size_t errorcount() const = 0;
    virtual Reported error(std::size_t i) const = 0;

    std::uint64_t seed_ = defaultseed;
    int total_;
    bool trace_ = false;
    std::mt19937_64 random_;
    std::array<double, 2> budget_{};  // orders 30 .. 99, orders 100 and up
    std::array<double, 2> spent_{};
    std::string caption_;  // every error box's

    int count_ = 0;  // events sent
    bool failed_ = false;
    std::deque<std::string> recent_;
    std::array<long, situations> reached_{};

    unsigned held_ = nobutton;  // as the window knows them
    // The gesture as the drawing area's handlers see it: a capturing press holds the mouse until
    // the release that ends the capture; an error lets it go, and the releases until the one that
    // would have ended it are taken by the error box.
    bool capture_ = false;
    bool cancelled_ = false;
    struct Delivered {
        Mouse type;
        Point p;
        PointerButton button;
        const void* target;
    };
    std::optional<Delivered> last_;
    struct Change {
        Box box;
        std::string text;
    };
    std::vector<Change> changes_;
    int clicked_ = -1;  // the button clicked by the event, whichever way it came
    std::int32_t delpoint_ = 0;

    // --- random choices ---

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[uniform(0, static_cast<int>(v.size()) - 1)]; }

    int areawidth() const { return std::max(windowwidth() - formlayout::panelwidth, 0); }
    bool picked() const { return !state_.adding; }
    bool full() const { return state_.lastpoint == maxpoints - 1; }
    bool hasarea() const { return surface().width() > 0 && surface().height() > 0; }

    static const char* buttoncaption(int index)
    {
        const std::string name = "Button" + std::to_string(index + 1);
        for (const formlayout::Control& c : formlayout::controls)
            if (name == c.name)
                return c.text;
        return "?";
    }
    static const char* boxname(Box box) { return formlayout::controls[formlayout::control(box)].name; }
    // A box other than the degree box; with only one, no random number is drawn, so that a seed
    // replays the same stream as before the table had more boxes.
    Box otherbox()
    {
        std::vector<Box> others;
        for (Box b : formlayout::boxes)
            if (b != orderbox)
                others.push_back(b);
        return others.size() == 1 ? others[0] : pick(others);
    }

    double farcoordinate()
    {
        static const std::vector<double> far = {
            -2147483648.0, -2147483647.0, 2147483647.0, 2147483646.0, -1073741825.0, 1073741825.0,
            2147483647.4,  2147483647.6,  -2147483648.4, -2147483648.6, 2147483648.0, -2147483649.0,
            4294967296.0,  -1e12,         1e12,          -40000.0,      70000.0,
        };
        return pick(far);
    }

    enum class Place { area, nearpoint, panel, outside, far };

    Point where(Place place)
    {
        const int w = windowwidth(), h = std::max(windowheight(), 1);
        switch (place) {
        case Place::nearpoint:
            if (state_.lastpoint >= 0) {
                const TPoint p = state_.points[uniform(0, state_.lastpoint)];
                return {double(p.X) + uniform(-1, 1), double(p.Y) + uniform(-1, 1)};
            }
            [[fallthrough]];
        case Place::area:
            if (areawidth() > 0)
                return {double(uniform(0, areawidth() - 1)), double(uniform(0, h - 1))};
            [[fallthrough]];
        case Place::panel:
            return {double(uniform(std::max(w - formlayout::panelwidth, 0), std::max(w - 1, 0))), double(uniform(0, h - 1))};
        case Place::outside:
            if (chance(0.5))
                return {double(chance(0.5) ? uniform(-300, -1) : uniform(w, w + 300)), double(uniform(-50, h + 50))};
            return {double(uniform(-50, w + 50)), double(chance(0.5) ? uniform(-300, -1) : uniform(h, h + 300))};
        case Place::far: {
            const Point other = where(chance(0.5) ? Place::area : Place::outside);
            switch (uniform(0, 2)) {
            case 0: return {farcoordinate(), other.y};
            case 1: return {other.x, farcoordinate()};
            default: return {farcoordinate(), farcoordinate()};
            }
        }
        }
        return {};
    }

    Place randomplace(double area, double nearpoint, double panel, double outside, double far)
    {
        std::discrete_distribution<int> d({area, nearpoint, panel, outside, far});
        return static_cast<Place>(d(random_));
    }

    PointerButton randombutton()
    {
        static const std::vector<PointerButton> buttons = {left, left, right, middle};
        return pick(buttons);
    }

    bool inwindow(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < windowwidth() && p.y < windowheight(); }
    bool inarea(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < areawidth() && p.y < windowheight(); }

    // --- the cost of curve evaluations ---

    // The order a drag step or a curve at this moment evaluates at, if it gets as far.
    std::optional<int> evaluatedorder() const
    {
        if (state_.lastpoint < 0 || state_.order > state_.lastpoint + 1)
            return std::nullopt;
        return state_.order;
    }
    bool affordable() const
    {
        const auto k = evaluatedorder();
        if (!k || *k < 30)
            return true;
        return (*k < 100 || full()) && spent_[*k >= 100] + double(*k) * *k <= budget_[*k >= 100];
    }
    void spend(int k)
    {
        if (k >= 30)
            spent_[k >= 100] += double(k) * k;
    }

    // --- sending events ---

    bool done() const { return failed_ || count_ >= total_; }

    static std::string describe(Point p)
    {
        std::ostringstream s;
        s.precision(12);
        s << "(" << p.x << ", " << p.y << ")";
        return s.str();
    }
    static const char* name(PointerButton b)
    {
        return b == left ? "left" : b == right ? "right" : b == middle ? "middle" : "none";
    }
    static const char* name(Mouse t)
    {
        return t == Mouse::press ? "press" : t == Mouse::release ? "release" : t == Mouse::doubleclick ? "double-click" : "move";
    }

    // Runs one event: what it is, what it sends, and the errors it must report and nothing else.
    template <class Send>
    void event(const std::string& description, Send send)
    {
        if (done())
            return;
        ++count_;
        std::string what = "#" + std::to_string(count_) + " " + description;
        if (trace_)
            std::printf("%s\n", what.c_str());
        recent_.push_back(what);
        if (recent_.size() > 12)
            recent_.pop_front();

        const std::size_t errorsbefore = errorcount();
        const int n = state_.lastpoint, k = state_.order;
        changes_.clear();
        clicked_ = -1;
        std::vector<std::string> expected;
        try {
            send(expected);
        } catch (const std::exception& e) {
            return fail(std::string("an exception left a handler: ") + e.what());
        } catch (...) {
            return fail("an exception left a handler");
        }
        if (errorcount() > errorsbefore && capture_) {
            capture_ = false;
            cancelled_ = true;
        }
        if (clicked_ >= 0) {
            reached_[commandonempty] += n < 0;
            reached_[commandonfull] += n == maxpoints - 1;
            // Only "Draw B-spline" can fail, when it has fewer points than the order.
            if (clicked_ == 4 && n >= 0) {
                if (k > n + 1) {
                    expected.push_back("Invalid floating point operation.");
                } else {
                    spend(k);
                    reached_[highorderfull] += n == maxpoints - 1 && k >= 100;
                }
            }
        }
        if (count_ % 50 == 0)
            settle();

        std::vector<std::string> reported;
        for (std::size_t i = errorsbefore; i < errorcount(); ++i) {
            const Reported r = error(i);
            if (r.caption != caption_)
                return fail("error box caption '" + r.caption + "'");
            reported.push_back(r.text);
            if (reported.back().find("is not a valid integer value") != std::string::npos)
                ++reached_[conversionerror];
        }
        if (reported != expected) {
            std::string message = "reported errors [";
            for (const std::string& r : reported)
                message += "\"" + r + "\" ";
            message += "], expected [";
            for (const std::string& e : expected)
                message += "\"" + e + "\" ";
            return fail(message + "]");
        }
        checkinvariants();
        checkplatform();
        count();
    }

    void fail(const std::string& message)
    {
        if (failed_)
            return;  // the first failure tells; what follows from it does not
        failed_ = true;
        std::string context;
        for (const std::string& r : recent_)
            context += "  " + r + "\n";
        ADD_FAILURE() << "event stream, seed " << seed_ << ", at event " << count_ << " of " << total_ << ": " << message
                      << "\nthe last events:\n" << context << "replay: EVENTSTREAM_SEED=" << seed_
                      << " EVENTSTREAM_EVENTS=" << count_ << " EVENTSTREAM_TRACE=1";
    }

    void checkinvariants()
    {
        std::ostringstream bad;
        if (state_.lastpoint < -1 || state_.lastpoint > maxpoints - 1)
            bad << "lastpoint " << state_.lastpoint << "; ";
        if (state_.grabbed < 0 || state_.grabbed > maxpoints - 1)
            bad << "grabbed " << state_.grabbed << "; ";
        if (state_.order < 1)
            bad << "order " << state_.order << "; ";
        for (std::int32_t last : {drag_.dragcurvelast, drag_.dragnextlast, drag_.dragprevlast})
            if (last < 0 || last > maxvertices - 1)
                bad << "a drag counter at " << last << "; ";
        if (surface().width() != areawidth() || surface().height() != windowheight())
            bad << "surface " << surface().width() << "x" << surface().height() << " for a window "
                << windowwidth() << "x" << windowheight() << "; ";
        // Handlers leave the pen black, except a pick, which leaves it red. A press with a second
        // button while a point is picked ends the pick without the black release, so the red
        // can outlast the pick (and colours the markers of the next points placed).
        const TColor pen = surface().pencolor();
        if (pen != clBlack && pen != clRed)
            bad << "pen " << std::hex << pen << std::dec << "; ";
        if (surface().brushcolor() != clWhite)
            bad << "brush " << std::hex << surface().brushcolor() << std::dec << "; ";
        if (state_.delpoint != delpoint_)
            bad << "delpoint " << state_.delpoint << ", the point box's last integer was " << delpoint_ << "; ";
        if (!bad.str().empty())
            fail(bad.str());
    }

    void count()
    {
        const int n = state_.lastpoint;
        reached_[fulltable] += n == maxpoints - 1;
        reached_[orderabovepoints] += n >= 0 && state_.order > n + 1;
        reached_[noarea] += !hasarea();
    }

    // A mouse event where the window system delivers it.
    void mouse(Mouse type, Point p, PointerButton button)
    {
        // A held button cannot be pressed again, and one pressed elsewhere is released elsewhere.
        if ((type == Mouse::press && (held_ & button)) || (type == Mouse::release && !(held_ & button)))
            return;
        const Target target = route(type, p, button);
        // Only a left press holds the mouse: a right or middle drag's release outside the window
        // reaches no handler, and the pick it made outlasts it.
        reached_[otherbuttondroppedoutside] +=
            !target.area && type == Mouse::release && button != left && picked() && !inwindow(p);
        if (!target.reached)
            return dropped(type, button);
        if (type == Mouse::press && last_ && last_->type == Mouse::release && last_->button == button && last_->p == p &&
            last_->target == target.id && chance(0.5))
            type = Mouse::doubleclick;  // the second press of a double click

        const bool toform = target.area;
        std::string description = std::string(name(type)) + " " + name(button) + " at " + describe(p) + " to " + target.name;
        event(description, [&](std::vector<std::string>& expected) {
            const int n = state_.lastpoint;
            const bool wasfull = full(), waspicked = picked();
            const bool leftdrag = toform && waspicked && (held_ & left);
            const bool drags = toform && type == Mouse::move && waspicked && n > 0;
            if (drags) {
                ++reached_[dragstep];
                if (state_.order > n + 1) {
                    ++reached_[failingdragstep];
                    expected.push_back("Invalid floating point operation.");
                } else {
                    spend(state_.order);
                    reached_[highorderfull] += n == maxpoints - 1 && state_.order >= 100;
                }
            }
            if (toform) {
                const bool outsideint = std::abs(p.x) > 2147483647.0 || std::abs(p.y) > 2147483647.0;
                reached_[farcoordinates] += std::abs(p.x) > 1073741824.0 || std::abs(p.y) > 1073741824.0;
                reached_[beyondint32] += outsideint;
                reached_[clickonfulltable] += type == Mouse::release && wasfull && !waspicked;
            }

            if (type == Mouse::press || type == Mouse::doubleclick)
                held_ |= button;
            if (type == Mouse::release)
                held_ &= ~unsigned(button);
            const bool swallowed = toform && type == Mouse::release && cancelled_;
            reached_[releasetakenbyerror] += swallowed;
            const std::size_t errorsbefore = errorcount();
            deliver(type, p, button, target);
            last_ = Delivered{type, p, button, target.id};
            if (toform && (type == Mouse::press || type == Mouse::doubleclick)) {
                cancelled_ = false;  // a new gesture
                capture_ = capture_ || presscaptures(button);
            } else if (toform && type == Mouse::release) {
                if (cancelled_)
                    cancelled_ = !releaseendscapture(button);
                else if (releaseendscapture(button))
                    capture_ = false;
            }

            reached_[errorinleftdrag] += leftdrag && errorcount() > errorsbefore;
            // What reached the handler: a release with no point picked appends one there unless the
            // table is full or the error box took it; a drag step stores the position.
            const TPoint expect{handlercoordinate(p.x), handlercoordinate(p.y)};
            if (toform && type == Mouse::release && waspicked == false && n < maxpoints - 1) {
                if (state_.lastpoint != (swallowed ? n : n + 1))
                    fail("a release at " + describe(p) + " with " + std::to_string(n + 1) + " points left " +
                         std::to_string(state_.lastpoint + 1) +
                         (swallowed ? ", but an error had taken the release" : ", but it places a point"));
                else if (!swallowed && state_.points[state_.lastpoint] != expect)
                    fail("a release at " + describe(p) + " appended (" + std::to_string(state_.points[state_.lastpoint].X) +
                         ", " + std::to_string(state_.points[state_.lastpoint].Y) + ")");
            }
            if (drags && state_.points[state_.grabbed] != expect)
                fail("a drag to " + describe(p) + " moved the point to (" + std::to_string(state_.points[state_.grabbed].X) +
                     ", " + std::to_string(state_.points[state_.grabbed].Y) + ")");
        });
    }

    // A click straight on the button, as the space bar on a focused one: it also comes during a drag.
    void pushbutton(int index)
    {
        event(std::string("click ") + buttoncaption(index), [&](std::vector<std::string>&) { clickbutton(index); });
    }

    // Types the text over the box's selected text, one key at a time; the empty text by erasing.
    void type(Box box, const std::string& text)
    {
        selectall(box);
        if (text.empty()) {
            key(box, std::string("backspace into ") + boxname(box), '\b');
            return;
        }
        for (char c : text)
            key(box, std::string("key '") + c + "' into " + boxname(box), c);
    }

    // Every text the box took raises its change handler: each one that is no integer reports
    // its conversion error, the others none.
    void key(Box box, const std::string& description, char c)
    {
        event(description, [&](std::vector<std::string>& expected) {
            reached_[degreewithnopoints] += box == orderbox && state_.lastpoint < 0;
            sendkey(box, c);
            for (const Change& change : changes_) {
                if (!isinteger(change.text))
                    expected.push_back("'" + change.text + "' is not a valid integer value.");
                else if (change.box == pointbox)
                    delpoint_ = strtoint(change.text);
            }
            if (box == orderbox && !changes_.empty()) {
                const std::string shown = boxtext(box);
                reached_[degreewrittenback] += changes_.size() > 1;
                // The box then shows the degree, one below the order (which stops at the 32-bit limit).
                if (isinteger(shown) && state_.order != std::min<std::int64_t>(std::int64_t{strtoint(shown)} + 1,
                                                                               std::numeric_limits<std::int32_t>::max()))
                    fail("degree box shows '" + shown + "' with order " + std::to_string(state_.order));
            }
        });
    }

    std::string randomtext(bool inpointbox)
    {
        if (chance(0.4))
            return pick(texts);
        if (inpointbox && chance(0.6))
            return std::to_string(uniform(-1, state_.lastpoint + 2));
        // Mostly small degrees: a high one with many points makes every drag step slow.
        const int digits = chance(0.85) ? 1 : chance(0.8) ? 2 : 3;
        std::string text = chance(0.1) ? "-" : "";
        for (int i = 0; i < digits; ++i)
            text += char('0' + uniform(0, 9));
        return text;
    }

    void resize()
    {
        static const std::vector<Size> sizes = {
            {0, 0},     {1, 1},     {100, 100}, {127, 435}, {128, 435}, {129, 2},  {300, 200},
            {592, 435}, {592, 435}, {592, 0},   {700, 500}, {800, 600}, {1000, 700},
        };
        // A window made too small for a drawing area is mostly made larger again next. The width
        // is drawn first on every compiler, so that a seed replays anywhere the library draws alike.
        const auto randomsize = [this](int w0, int w1, int h0, int h1) {
            const int w = uniform(w0, w1);
            return Size(w, uniform(h0, h1));
        };
        const bool grow = !hasarea() && chance(0.7);
        const Size size = grow ? randomsize(300, 900, 200, 700) : chance(0.3) ? randomsize(0, 900, 0, 700) : pick(sizes);
        event("resize to " + std::to_string(size.width) + "x" + std::to_string(size.height),
              [&](std::vector<std::string>&) { resizeto(size); });
    }

    // --- actions: each a few events as a user makes them ---

    void clicks(int n)
    {
        for (int i = 0; i < n && !done(); ++i) {
            const Point p = where(chance(0.9) ? Place::area : Place::panel);
            const PointerButton b = randombutton();
            mouse(Mouse::press, p, b);
            mouse(Mouse::release, chance(0.9) ? p : where(Place::outside), b);
        }
    }

    void dragging()
    {
        if (held_ != nobutton || state_.lastpoint < 1)
            return clicks(uniform(1, 3));
        const PointerButton b = randombutton();
        mouse(Mouse::press, where(Place::nearpoint), b);
        const int moves = uniform(0, 5);
        for (int i = 0; i < moves && !done(); ++i) {
            if (chance(0.1))
                interrupt();
            if (!affordable())
                break;
            mouse(Mouse::move, where(randomplace(5, 1, 2, 2, 2)), nobutton);
        }
        if (held_ & b)
            mouse(Mouse::release, where(randomplace(4, 1, 1.5, 3, 1.5)), b);
    }

    // Something between the moves of a drag: a key into a box, a command, a resize, or another button.
    void interrupt()
    {
        switch (uniform(0, 3)) {
        case 3: return resize();
        case 0: {
            const Box box = chance(0.5) ? orderbox : otherbox();
            return type(box, randomtext(box == pointbox));
        }
        case 1: return command();
        default: {
            const PointerButton b = randombutton();
            mouse(held_ & b ? Mouse::release : Mouse::press, where(randomplace(3, 1, 1, 1, 1)), b);
        }
        }
    }

    void command()
    {
        std::discrete_distribution<int> which({3, 1, 2, 3, 2, 3, 3, 3});
        int index = which(random_);
        if (index == 4 && !affordable())
            index = 0;
        pushbutton(index);
    }

    // A single press, move or release; a held button is released more often than not.
    void lonemouse()
    {
        const PointerButton b = randombutton();
        const Point p = where(randomplace(4, 1, 2, 2, 2));
        if (held_ & b)
            return mouse(Mouse::release, p, b);
        if (chance(0.5) && (held_ == nobutton || !picked() || affordable()))
            return mouse(Mouse::move, p, nobutton);
        mouse(Mouse::press, p, b);
    }

    // The list emptied and the degree retyped, then a few points and a drag: with no points
    // the degree is not clamped, so the order often ends above the number of points.
    void startover()
    {
        pushbutton(1);
        type(orderbox, randomtext(false));
        clicks(uniform(1, 6));
        dragging();
    }

    // The table filled, a command or two on it, and often a high degree, then a drag or the curve.
    void fill()
    {
        for (int round = 0; round < 3 && !full() && hasarea(); ++round)  // a click on a point picks it instead
            clicks(maxpoints - state_.lastpoint + uniform(0, 3));
        for (int i = uniform(0, 2); i > 0; --i)
            command();
        if (chance(0.5))
            type(orderbox, chance(0.5) ? "2147483647" : std::to_string(uniform(100, 250)));
        if (chance(0.7))
            dragging();
        else
            command();
    }

    void action()
    {
        // A button left held by a lone press is let go soon, unless a drag step is too dear.
        if (held_ != nobutton && picked() && !affordable()) {
            for (PointerButton b : {left, right, middle})
                if (held_ & b)
                    mouse(Mouse::release, where(Place::area), b);
            return;
        }
        // A window too small to draw in is soon made larger again.
        std::discrete_distribution<int> which({22, 20, 12, 9, 8, 8, hasarea() ? 2.0 : 10.0, 3, 1.5});
        switch (which(random_)) {
        case 0: return clicks(uniform(1, 8));
        case 1: return dragging();
        case 2: return command();
        case 3: return type(orderbox, randomtext(false));
        case 4: {
            const Box box = otherbox();
            return type(box, randomtext(box == pointbox));
        }
        case 5: return lonemouse();
        case 6: return resize();
        case 7: return startover();
        default: return full() ? command() : fill();
        }
    }

    void report(double seconds) const
    {
        std::printf("event stream: seed %llu, %d events in %.2f s; evaluation at orders 30 to 99 used %.0f%% of its "
                    "budget, from 100 up %.0f%%\n",
                    static_cast<unsigned long long>(seed_), count_, seconds, 100 * spent_[0] / budget_[0],
                    100 * spent_[1] / budget_[1]);
        for (int s = 0; s < situations; ++s)
            std::printf("  %8ld  %s\n", reached_[s], situationnames[s]);
    }

    // The whole stream, then whether it got everywhere it is weighted to.
    void runstream()
    {
        const auto start = std::chrono::steady_clock::now();
        while (!done())
            action();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report(seconds);
        if (failed_ || total_ < 2000)
            return;
        // The weights are meant to get everywhere in a stream of this length.
        for (int s = 0; s < situations; ++s)
            EXPECT_GT(reached_[s], 0) << situationnames[s] << " never reached with seed " << seed_;
    }
};

} // namespace eventstream
