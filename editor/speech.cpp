#include "speech.h"

#include "drag.h"
#include "errortext.h"
#include "previewtraces.h"

#include <cstring>

namespace speech {

namespace {

std::string at(TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); }

std::string count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string points(int n) { return count(n, "point", "points"); }

// Tenths of a second, as a listener says them: "3 seconds", "1.8 seconds".
std::string seconds(int milliseconds)
{
    const int tenths = milliseconds / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10)
        text += "." + std::to_string(tenths % 10);
    return text + (tenths == 10 ? " second" : " seconds");
}

std::string pointer(const Scene& s)
{
    if (!s.pointer)
        return "";
    std::string said = "Pointer at " + at(*s.pointer);
    if (s.onpoint)
        said += ", on point " + std::to_string(*s.onpoint);
    return said + ".";
}

// How to draw, after the state: the mouse's way, then the keys'.
constexpr const char* keys =
    "Keys: the arrows move the pointer, with Shift ten pixels; Enter clicks; Space presses and holds, "
    "the arrows then drag, and Space or Enter releases; Escape takes a held point back; "
    "Page Down, Page Up, Home and End go to the next, the previous, the first and the last point.";

// The preview's colours, as the docs and the area's description name them.
const char* colourword(TColor c)
{
    switch (c) {
    case clBlack: return "black";
    case clGreen: return "green";
    case clRed: return "red";
    case clBlue: return "blue";
    }
    return "other";
}

} // namespace

Scene::Scene(const CurveState& s, std::optional<TPoint> pointer, std::optional<int> onpoint)
    : lastpoint(s.lastpoint), adding(s.adding), grabbed(s.grabbed), order(s.order), delpoint(s.delpoint),
      points(s.points), pointer(pointer), onpoint(onpoint)
{
}

bool operator==(const Scene& a, const Scene& b)
{
    return a.lastpoint == b.lastpoint && a.adding == b.adding && a.grabbed == b.grabbed && a.order == b.order &&
           a.delpoint == b.delpoint && a.pointer.has_value() == b.pointer.has_value() &&
           (!a.pointer || *a.pointer == *b.pointer) && a.onpoint == b.onpoint &&
           std::memcmp(a.points.data(), b.points.data(), sizeof a.points) == 0;
}

std::string description(const Scene& s)
{
    std::string said = s.lastpoint < 0 ? "No points." : points(s.lastpoint + 1) + ".";
    said += " Degree " + std::to_string(s.order - 1) + ".";
    if (!s.adding && s.grabbed <= s.lastpoint)
        said += " Point " + std::to_string(s.grabbed) + " picked.";
    if (s.pointer)
        said += " " + pointer(s);
    return said + " " + formlayout::areadescription + " " + keys;
}

std::string pointitem(int index, TPoint p) { return "Point " + std::to_string(index) + ": " + at(p); }

std::vector<std::string> pointitems(const Scene& s)
{
    std::vector<std::string> items;
    for (int i = 0; i <= s.lastpoint; ++i)
        items.push_back(pointitem(i, s.points[i]));
    return items;
}

std::string pressed(const Scene& before, const Scene& after, bool bykey)
{
    if (before.adding && !after.adding)
        return "Point " + std::to_string(after.grabbed) + " picked at " + at(after.points[after.grabbed]) + ".";
    if (bykey && after.pointer)
        return "Pressed at " + at(*after.pointer) + ".";
    return "";
}

std::string released(const Scene& before, const Scene& after)
{
    if (before.adding) {
        if (after.lastpoint == before.lastpoint + 1)
            return "Point " + std::to_string(after.lastpoint) + " placed at " + at(after.points[after.lastpoint]) + ".";
        if (before.lastpoint >= maxpoints - 1)
            return "No point placed: the list is full, with " + points(maxpoints) + ".";
        return "";
    }
    if (after.adding)
        return "Point " + std::to_string(before.grabbed) + " released at " + at(after.points[before.grabbed]) + ".";
    return "";
}

std::string moved(const Scene& after)
{
    if (!after.adding)
        return "Point " + std::to_string(after.grabbed) + " moved to " + at(after.points[after.grabbed]) + ".";
    return pointer(after);
}

// A trace's ends rather than its box: the same four numbers, and they tell which way it runs.
std::string traces(const Drag& drag)
{
    std::string said;
    for (int t = 1; t < previewtraces; ++t) {
        const Drag::Drawn d = drag.drawn(t);
        if (d.count < 2)
            continue;
        said += said.empty() ? "" : "; ";
        said += std::string(colourword(tracecolours[t])) + " trace from " + at(d.vertices[0]) + " to " +
                at(d.vertices[d.count - 1]);
    }
    if (said.empty())
        return said;
    said[0] = static_cast<char>(said[0] - 'a' + 'A');
    return said + ".";
}

std::string wenttopoint(const Scene& after, bool went, Key key)
{
    if (went)
        return pointer(after);
    if (after.lastpoint < 0)
        return "No points.";
    if (key == Key::pagedown && after.onpoint)
        return "Point " + std::to_string(*after.onpoint) + " is the last point.";
    if (key == Key::pageup && after.onpoint)
        return "Point " + std::to_string(*after.onpoint) + " is the first point.";
    return "No point inside the drawing area.";
}

std::string command(formlayout::Command c, const Scene& before, const Scene& after, const std::string& degreetyped,
                    const std::string& degreeshown)
{
    using formlayout::Command;
    const bool added = after.lastpoint == before.lastpoint + 1, removed = after.lastpoint == before.lastpoint - 1;
    switch (c) {
    case Command::none: return "";
    case Command::poligoncontrol:
        if (after.lastpoint < 0)
            return "No points: no polygon drawn.";
        return "Control polygon drawn through " + points(after.lastpoint + 1) + ".";
    case Command::bspline: {
        if (after.lastpoint < 0)
            return "No points: no curve drawn.";
        const int degree = after.order - 1, n = after.lastpoint + 1;
        return "Curve of degree " + std::to_string(degree) + " drawn through " + points(n) + ", " +
               count(n - degree, "knot span", "knot spans") + ".";
    }
    case Command::bototanca:
        if (!added)
            return "The polygon is not closed: the list is full, with " + points(maxpoints) + ".";
        return "Polygon closed: point " + std::to_string(after.lastpoint) + " added at " +
               at(after.points[after.lastpoint]) + ", on point 0.";
    case Command::botoborrar: return "All points cleared.";
    case Command::borraultim:
        if (!removed)
            return "No point to clear.";
        return "Point " + std::to_string(before.lastpoint) + " at " + at(before.points[before.lastpoint]) + " cleared.";
    case Command::borraprimer:
        if (!removed)
            return "No point to clear.";
        return "Point 0 at " + at(before.points[0]) + " cleared; the others move down one number.";
    case Command::borraunpunt:
        if (!removed)
            return "No point " + std::to_string(before.delpoint) + " to clear.";
        return "Point " + std::to_string(before.delpoint) + " at " + at(before.points[before.delpoint]) + " cleared.";
    case Command::desferborra:
        if (!added)
            return "No point put back" + std::string(before.lastpoint >= maxpoints - 1 ? ": the list is full." : " at number " + std::to_string(before.delpoint) + ".");
        return "Point " + std::to_string(after.delpoint) + " put back at " + at(after.points[after.delpoint]) + ".";
    case Command::puntaborrar:
        if (after.delpoint < 0 || after.delpoint > after.lastpoint)
            return "Clear point: there is no point " + std::to_string(after.delpoint) + ".";
        return "Clear point: point " + std::to_string(after.delpoint) + ", at " + at(after.points[after.delpoint]) + ".";
    case Command::canviaorder:
        if (degreeshown == degreetyped)
            return "Degree " + std::to_string(after.order - 1) + ".";
        if (after.lastpoint >= 0 && degreeshown == std::to_string(after.lastpoint))
            return "Degree clamped to " + degreeshown + ": with " + points(after.lastpoint + 1) +
                   " the degree is at most " + degreeshown + ".";
        return "Degree clamped to " + degreeshown + ": the degree is at least 0.";
    }
    return "";
}

std::string playingcurve(int degree, int points, int spans, int seconds)
{
    return "Playing the curve, degree " + std::to_string(degree) + ", " + speech::points(points) + ", " +
           count(spans, "knot span", "knot spans") + ", " + speech::seconds(seconds * 1000) + ".";
}

std::string playingpolygon(int points, int milliseconds)
{
    return "Playing the control polygon, " + speech::points(points) + ", " + seconds(milliseconds) + ".";
}

std::string nothingtoplay(const std::string& error, int points, int order)
{
    if (points == 0)
        return "Nothing to play: there are no points.";
    std::string text = "Nothing to play: " + errortext(error);
    if (points < order)
        text += " A curve of degree " + std::to_string(order - 1) + " needs at least " + speech::points(order) +
                "; there " + (points == 1 ? "is " : "are ") + std::to_string(points) + ".";
    return text;
}

std::string nosounddevice() { return "No sound device: the sound cannot be played."; }

} // namespace speech
