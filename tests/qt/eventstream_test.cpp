// One window driven through a long seeded stream of random user events, checking after every
// event what must always hold. EVENTSTREAM_SEED (a number, or "random") and EVENTSTREAM_EVENTS
// replay or vary a run; EVENTSTREAM_TRACE=1 prints every event.
#include "formfixture.h"

#include "errortext.h"
#include "integertext.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int defaultevents = 20000;
constexpr std::uint64_t defaultseed = 1;

std::optional<std::string> environment(const char* name)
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
    farcoordinates,
    beyondint32,
    conversionerror,
    degreewrittenback,
    situations
};

const char* const situationnames[situations] = {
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
    "mouse events beyond +-2^30 reaching the window",
    "mouse events beyond the 32-bit range reaching the window",
    "conversion errors",
    "degree box texts written back",
};

// The texts worth typing into either box; random digits come on top.
const std::vector<std::string> texts = {
    "",           "-",          "+",           "$",           "0x",  "$FFFFFFFF", "2147483647", "-2147483648",
    "2147483648", "99999999999", " -3",        "+5",          "x1F", "0",         "1",          "-1",
    "200",        "201",        "abc",         "$7FFFFFFF",   "0X10", " ",        "3 ",         "--1",
};

// The coordinate a handler gets for a position: rounded half away from zero, as
// QPointF::toPoint() does, and held to the 32-bit range.
std::int32_t handlercoordinate(double v)
{
    const double r = std::round(v);
    if (r >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

bool isinteger(const std::string& text)
{
    try {
        strtoint(text);
        return true;
    } catch (const ConvertError&) {
        return false;
    }
}

class EventStream : public FormTest {
protected:
    enum class Place { area, nearpoint, panel, outside, far };

    EventStream()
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
        caption_ = QString::fromStdString(errorcaption(QCoreApplication::applicationFilePath().toStdString()));
        for (QLineEdit* box : {form.Editorder, form.editpoint})
            QObject::connect(box, &QLineEdit::textChanged,
                             [this, box](const QString& text) { changes_.push_back({box, text.toStdString()}); });
        for (QPushButton* button : buttons())
            QObject::connect(button, &QPushButton::clicked, [this, button] { clicked_ = button; });
    }

    std::array<QPushButton*, 8> buttons() const
    {
        return {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5, form.Button6, form.Button7, form.Button8};
    }

    std::uint64_t seed_ = defaultseed;
    int total_ = defaultevents;
    bool trace_ = false;
    bool presented_ = false;  // every event checks what the window shows
    long presentedchecks_ = 0;
    std::mt19937_64 random_;
    std::array<double, 2> budget_{};  // orders 30 .. 99, orders 100 and up
    std::array<double, 2> spent_{};
    QString caption_;

    int count_ = 0;  // events sent
    bool failed_ = false;
    std::deque<std::string> recent_;
    std::array<long, situations> reached_{};

    QWidget* grabber_ = nullptr;  // the widget that got the press, until every button is up
    struct Delivered {
        QEvent::Type type;
        QPointF p;
        Qt::MouseButton button;
        QWidget* target;
    };
    std::optional<Delivered> last_;
    struct Change {
        QLineEdit* box;
        std::string text;
    };
    std::vector<Change> changes_;
    QPushButton* clicked_ = nullptr;  // by the event, whichever way it came
    std::int32_t delpoint_ = 0;

    // --- random choices ---

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[uniform(0, static_cast<int>(v.size()) - 1)]; }

    int areawidth() const { return std::max(form.width() - TForm1::panelwidth, 0); }
    bool picked() const { return !state.adding; }
    bool full() const { return state.lastpoint == maxpoints - 1; }
    bool hasarea() const { return form.canvas().width() > 0 && form.canvas().height() > 0; }

    double farcoordinate()
    {
        static const std::vector<double> far = {
            -2147483648.0, -2147483647.0, 2147483647.0, 2147483646.0, -1073741825.0, 1073741825.0,
            2147483647.4,  2147483647.6,  -2147483648.4, -2147483648.6, 2147483648.0, -2147483649.0,
            4294967296.0,  -1e12,         1e12,          -40000.0,      70000.0,
        };
        return pick(far);
    }

    QPointF where(Place place)
    {
        const int w = form.width(), h = std::max(form.height(), 1);
        switch (place) {
        case Place::nearpoint:
            if (state.lastpoint >= 0) {
                const TPoint p = state.points[uniform(0, state.lastpoint)];
                return {double(p.X) + uniform(-1, 1), double(p.Y) + uniform(-1, 1)};
            }
            [[fallthrough]];
        case Place::area:
            if (areawidth() > 0)
                return {double(uniform(0, areawidth() - 1)), double(uniform(0, h - 1))};
            [[fallthrough]];
        case Place::panel:
            return {double(uniform(std::max(w - TForm1::panelwidth, 0), std::max(w - 1, 0))), double(uniform(0, h - 1))};
        case Place::outside:
            if (chance(0.5))
                return {double(chance(0.5) ? uniform(-300, -1) : uniform(w, w + 300)), double(uniform(-50, h + 50))};
            return {double(uniform(-50, w + 50)), double(chance(0.5) ? uniform(-300, -1) : uniform(h, h + 300))};
        case Place::far: {
            const QPointF other = where(chance(0.5) ? Place::area : Place::outside);
            switch (uniform(0, 2)) {
            case 0: return {farcoordinate(), other.y()};
            case 1: return {other.x(), farcoordinate()};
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

    Qt::MouseButton randombutton()
    {
        static const std::vector<Qt::MouseButton> buttons = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return pick(buttons);
    }

    // --- the cost of curve evaluations ---

    // The order a drag step or a curve at this moment evaluates at, if it gets as far.
    std::optional<int> evaluatedorder() const
    {
        if (state.lastpoint < 0 || state.order > state.lastpoint + 1)
            return std::nullopt;
        return state.order;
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

    std::string describe(const QPointF& p) const
    {
        std::ostringstream s;
        s.precision(12);
        s << "(" << p.x() << ", " << p.y() << ")";
        return s.str();
    }
    static const char* name(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : b == Qt::MiddleButton ? "middle" : "none";
    }
    static const char* name(QEvent::Type t)
    {
        return t == QEvent::MouseButtonPress ? "press" : t == QEvent::MouseButtonRelease ? "release"
             : t == QEvent::MouseButtonDblClick ? "double-click" : "move";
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

        const std::size_t errorsbefore = errors.size();
        const int n = state.lastpoint, k = state.order;
        changes_.clear();
        clicked_ = nullptr;
        std::vector<std::string> expected;
        try {
            send(expected);
        } catch (const std::exception& e) {
            return fail(std::string("an exception left a handler: ") + e.what());
        } catch (...) {
            return fail("an exception left a handler");
        }
        if (clicked_) {
            reached_[commandonempty] += n < 0;
            reached_[commandonfull] += n == maxpoints - 1;
            // Only "Draw B-spline" can fail, when it has fewer points than the order.
            if (clicked_ == form.Button5 && n >= 0) {
                if (k > n + 1) {
                    expected.push_back("Invalid floating point operation.");
                } else {
                    spend(k);
                    reached_[highorderfull] += n == maxpoints - 1 && k >= 100;
                }
            }
        }
        if (count_ % 50 == 0)
            QCoreApplication::processEvents();  // repaints now and then, as the event loop would

        std::vector<std::string> reported;
        for (std::size_t i = errorsbefore; i < errors.size(); ++i) {
            if (errors[i].caption != caption_)
                return fail("error box caption '" + errors[i].caption.toStdString() + "'");
            reported.push_back(errors[i].text.toStdString());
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
        if (presented_)
            checkpresented();
        count();
    }

    // After the repaints the event asked for, the window shows the whole picture: no partial
    // repaint left a pixel stale. Read from the backing store, which the offscreen platform grabs.
    void checkpresented()
    {
        QCoreApplication::processEvents();
        const Canvas& c = form.canvas();
        if (c.width() == 0 || c.height() == 0)
            return;
        const QImage shown = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.width() < c.width() || shown.height() < c.height())
            return fail("the window shows " + std::to_string(shown.width()) + "x" + std::to_string(shown.height()));
        for (int y = 0; y < c.height(); ++y) {
            const auto* row = reinterpret_cast<const Pixel*>(shown.constScanLine(y));
            const Pixel* picture = c.data() + static_cast<std::size_t>(y) * c.width();
            for (int x = 0; x < c.width(); ++x)
                if (row[x] != picture[x])
                    return fail("the window shows a stale pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
        ++presentedchecks_;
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
        if (state.lastpoint < -1 || state.lastpoint > maxpoints - 1)
            bad << "lastpoint " << state.lastpoint << "; ";
        if (state.grabbed < 0 || state.grabbed > maxpoints - 1)
            bad << "grabbed " << state.grabbed << "; ";
        if (state.order < 1)
            bad << "order " << state.order << "; ";
        for (std::int32_t last : {drag.dragcurvelast, drag.dragnextlast, drag.dragprevlast})
            if (last < 0 || last > maxvertices - 1)
                bad << "a drag counter at " << last << "; ";
        if (form.canvas().width() != areawidth() || form.canvas().height() != form.height())
            bad << "surface " << form.canvas().width() << "x" << form.canvas().height() << " for a window "
                << form.width() << "x" << form.height() << "; ";
        // Handlers leave the pen black, except a pick, which leaves it red. A press with a second
        // button while a point is picked ends the pick without the black release, so the red
        // can outlast the pick (and colours the markers of the next points placed).
        const TColor pen = form.canvas().pencolor();
        if (pen != clBlack && pen != clRed)
            bad << "pen " << std::hex << pen << std::dec << "; ";
        if (form.canvas().brushcolor() != clWhite)
            bad << "brush " << std::hex << form.canvas().brushcolor() << std::dec << "; ";
        if (state.delpoint != delpoint_)
            bad << "delpoint " << state.delpoint << ", the point box's last integer was " << delpoint_ << "; ";
        if (!bad.str().empty())
            fail(bad.str());
    }

    void count()
    {
        const int n = state.lastpoint;
        reached_[fulltable] += n == maxpoints - 1;
        reached_[orderabovepoints] += n >= 0 && state.order > n + 1;
        reached_[noarea] += !hasarea();
    }

    // A mouse event where the window system delivers it: to the widget holding the mouse since
    // a press, else to the widget under the pointer, and nowhere when outside the window.
    void mouse(QEvent::Type type, QPointF p, Qt::MouseButton button)
    {
        // A held button cannot be pressed again, and one pressed elsewhere is released elsewhere.
        if ((type == QEvent::MouseButtonPress && (held & button)) || (type == QEvent::MouseButtonRelease && !(held & button)))
            return;
        QWidget* target = grabber_;
        if (!target) {
            if (!(p.x() >= 0 && p.y() >= 0 && p.x() < form.width() && p.y() < form.height()))
                return;
            target = form.childAt(p.toPoint());
            if (!target)
                target = &form;
        }
        if (type == QEvent::MouseButtonPress && last_ && last_->type == QEvent::MouseButtonRelease &&
            last_->button == button && last_->p == p && last_->target == target && chance(0.5))
            type = QEvent::MouseButtonDblClick;  // the second press of a double click

        const bool toform = target == &form;
        std::string description = std::string(name(type)) + " " + name(button) + " at " + describe(p) + " to " +
                                  target->objectName().toStdString();
        event(description, [&](std::vector<std::string>& expected) {
            const int n = state.lastpoint;
            const bool wasfull = full(), waspicked = picked();
            const bool leftdrag = toform && waspicked && (held & Qt::LeftButton);
            const bool drags = toform && type == QEvent::MouseMove && waspicked && n > 0;
            if (drags) {
                ++reached_[dragstep];
                if (state.order > n + 1) {
                    ++reached_[failingdragstep];
                    expected.push_back("Invalid floating point operation.");
                } else {
                    spend(state.order);
                    reached_[highorderfull] += n == maxpoints - 1 && state.order >= 100;
                }
            }
            if (toform) {
                const bool outsideint = std::abs(p.x()) > 2147483647.0 || std::abs(p.y()) > 2147483647.0;
                reached_[farcoordinates] += std::abs(p.x()) > 1073741824.0 || std::abs(p.y()) > 1073741824.0;
                reached_[beyondint32] += outsideint;
                const bool outside = !(p.x() >= 0 && p.y() >= 0 && p.x() < form.width() && p.y() < form.height());
                reached_[otherbuttondroppedoutside] +=
                    type == QEvent::MouseButtonRelease && button != Qt::LeftButton && waspicked && outside;
                reached_[clickonfulltable] += type == QEvent::MouseButtonRelease && wasfull && !waspicked;
            }

            if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
                held |= button;
                grabber_ = target;
            }
            if (type == QEvent::MouseButtonRelease)
                held &= ~Qt::MouseButtons(button);
            const QPointF local = toform ? p : target->mapFrom(&form, p);
            QMouseEvent e(type, local, form.mapToGlobal(p), button, held, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
            QSpontaneKeyEvent::setSpontaneous(&e);
            const std::size_t errorsbefore = errors.size();
            QApplication::instance()->notify(target, &e);
            if (held == Qt::NoButton)
                grabber_ = nullptr;
            last_ = Delivered{type, p, button, target};

            reached_[errorinleftdrag] += leftdrag && errors.size() > errorsbefore;
            // What reached the handler: a release that appended, or a drag step, stored the position.
            const TPoint expect{handlercoordinate(p.x()), handlercoordinate(p.y())};
            if (toform && type == QEvent::MouseButtonRelease && waspicked == false && state.lastpoint == n + 1 &&
                state.points[state.lastpoint] != expect)
                fail("a release at " + describe(p) + " appended (" + std::to_string(state.points[state.lastpoint].X) +
                     ", " + std::to_string(state.points[state.lastpoint].Y) + ")");
            if (drags && state.points[state.grabbed] != expect)
                fail("a drag to " + describe(p) + " moved the point to (" + std::to_string(state.points[state.grabbed].X) +
                     ", " + std::to_string(state.points[state.grabbed].Y) + ")");
        });
    }

    // A click straight on the button, as the space bar on a focused one: it also comes during a drag.
    void pushbutton(int index)
    {
        QPushButton* button = buttons()[index];
        event("click " + button->text().toStdString(),
              [&](std::vector<std::string>&) { QTest::mouseClick(button, Qt::LeftButton); });
    }

    // Types the text over the box's selected text, one key at a time; the empty text by erasing.
    void type(QLineEdit* box, const std::string& text)
    {
        const std::string boxname = box->objectName().toStdString();
        box->selectAll();
        if (text.empty()) {
            key(box, "backspace into " + boxname, [box] { QTest::keyClick(box, Qt::Key_Backspace); });
            return;
        }
        for (char c : text)
            key(box, std::string("key '") + c + "' into " + boxname, [box, c] { QTest::keyClick(box, c); });
    }

    // Every text the box took raises its change handler: each one that is no integer reports
    // its conversion error, the others none.
    template <class Press>
    void key(QLineEdit* box, const std::string& description, Press press)
    {
        event(description, [&](std::vector<std::string>& expected) {
            reached_[degreewithnopoints] += box == form.Editorder && state.lastpoint < 0;
            press();
            for (const Change& change : changes_) {
                if (!isinteger(change.text))
                    expected.push_back("'" + change.text + "' is not a valid integer value.");
                else if (change.box == form.editpoint)
                    delpoint_ = strtoint(change.text);
            }
            if (box == form.Editorder && !changes_.empty()) {
                const std::string shown = box->text().toStdString();
                reached_[degreewrittenback] += changes_.size() > 1;
                // The box then shows the degree, one below the order (which stops at the 32-bit limit).
                if (isinteger(shown) && state.order != std::min<std::int64_t>(std::int64_t{strtoint(shown)} + 1,
                                                                              std::numeric_limits<std::int32_t>::max()))
                    fail("degree box shows '" + shown + "' with order " + std::to_string(state.order));
            }
        });
    }

    std::string randomtext(bool pointbox)
    {
        if (chance(0.4))
            return pick(texts);
        if (pointbox && chance(0.6))
            return std::to_string(uniform(-1, state.lastpoint + 2));
        // Mostly small degrees: a high one with many points makes every drag step slow.
        const int digits = chance(0.85) ? 1 : chance(0.8) ? 2 : 3;
        std::string text = chance(0.1) ? "-" : "";
        for (int i = 0; i < digits; ++i)
            text += char('0' + uniform(0, 9));
        return text;
    }

    void resize()
    {
        static const std::vector<QSize> sizes = {
            {0, 0},     {1, 1},     {100, 100}, {127, 435}, {128, 435}, {129, 2},  {300, 200},
            {592, 435}, {592, 435}, {592, 0},   {700, 500}, {800, 600}, {1000, 700},
        };
        // A window made too small for a drawing area is mostly made larger again next.
        const bool grow = !hasarea() && chance(0.7);
        const QSize size = grow ? QSize(uniform(300, 900), uniform(200, 700))
                         : chance(0.3) ? QSize(uniform(0, 900), uniform(0, 700)) : pick(sizes);
        event("resize to " + std::to_string(size.width()) + "x" + std::to_string(size.height()),
              [&](std::vector<std::string>&) {
                  form.resize(size);
                  QCoreApplication::processEvents();
              });
    }

    // --- actions: each a few events as a user makes them ---

    void clicks(int n)
    {
        for (int i = 0; i < n && !done(); ++i) {
            const QPointF p = where(chance(0.9) ? Place::area : Place::panel);
            const Qt::MouseButton b = randombutton();
            mouse(QEvent::MouseButtonPress, p, b);
            mouse(QEvent::MouseButtonRelease, chance(0.9) ? p : where(Place::outside), b);
        }
    }

    void dragging()
    {
        if (held != Qt::NoButton || state.lastpoint < 1)
            return clicks(uniform(1, 3));
        const Qt::MouseButton b = randombutton();
        mouse(QEvent::MouseButtonPress, where(Place::nearpoint), b);
        const int moves = uniform(0, 5);
        for (int i = 0; i < moves && !done(); ++i) {
            if (chance(0.1))
                interrupt();
            if (!affordable())
                break;
            mouse(QEvent::MouseMove, where(randomplace(5, 1, 2, 2, 2)), Qt::NoButton);
        }
        if (held & b)
            mouse(QEvent::MouseButtonRelease, where(randomplace(4, 1, 1.5, 3, 1.5)), b);
    }

    // Something between the moves of a drag: a key into a box, a command, a resize, or another button.
    void interrupt()
    {
        switch (uniform(0, 3)) {
        case 3: return resize();
        case 0: {
            QLineEdit* box = chance(0.5) ? form.Editorder : form.editpoint;
            return type(box, randomtext(box == form.editpoint));
        }
        case 1: return command();
        default: {
            const Qt::MouseButton b = randombutton();
            mouse(held & b ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress, where(randomplace(3, 1, 1, 1, 1)), b);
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
        const Qt::MouseButton b = randombutton();
        const QPointF p = where(randomplace(4, 1, 2, 2, 2));
        if (held & b)
            return mouse(QEvent::MouseButtonRelease, p, b);
        if (chance(0.5) && (held == Qt::NoButton || !picked() || affordable()))
            return mouse(QEvent::MouseMove, p, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, p, b);
    }

    // The list emptied and the degree retyped, then a few points and a drag: with no points
    // the degree is not clamped, so the order often ends above the number of points.
    void startover()
    {
        pushbutton(1);
        type(form.Editorder, randomtext(false));
        clicks(uniform(1, 6));
        dragging();
    }

    // The table filled, a command or two on it, and often a high degree, then a drag or the curve.
    void fill()
    {
        for (int round = 0; round < 3 && !full() && hasarea(); ++round)  // a click on a point picks it instead
            clicks(maxpoints - state.lastpoint + uniform(0, 3));
        for (int i = uniform(0, 2); i > 0; --i)
            command();
        if (chance(0.5))
            type(form.Editorder, chance(0.5) ? "2147483647" : std::to_string(uniform(100, 250)));
        if (chance(0.7))
            dragging();
        else
            command();
    }

    void action()
    {
        // A button left held by a lone press is let go soon, unless a drag step is too dear.
        if (held != Qt::NoButton && picked() && !affordable()) {
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (held & b)
                    mouse(QEvent::MouseButtonRelease, where(Place::area), b);
            return;
        }
        // A window too small to draw in is soon made larger again.
        std::discrete_distribution<int> which({22, 20, 12, 9, 8, 8, hasarea() ? 2.0 : 10.0, 3, 1.5});
        switch (which(random_)) {
        case 0: return clicks(uniform(1, 8));
        case 1: return dragging();
        case 2: return command();
        case 3: return type(form.Editorder, randomtext(false));
        case 4: return type(form.editpoint, randomtext(true));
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
};

} // namespace

TEST_F(EventStream, EveryEventKeepsTheStateTheSurfaceAndTheErrorsInBounds)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(state.lastpoint, -1);  // the start-up reset ran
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

TEST_F(EventStream, EveryRepaintLeavesTheWindowShowingThePicture)
{
    presented_ = true;
    total_ = std::min(total_, 4000);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    while (!done())
        action();
    EXPECT_GT(presentedchecks_, total_ / 4);
}
