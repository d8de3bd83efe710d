#pragma once

#include "curvestate.h"
#include "formlayout.h"
#include "key.h"
#include "tpoint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Drag;

// Every sentence assistive technology hears of the drawing: the area's description, its points as
// a list, and the short announcement of what one event changed. The windows only deliver them.
namespace speech {

// What the sentences are made from: the part of the curve state a listener is told of, and the
// keyboard pointer.
struct Scene {
    std::int32_t lastpoint = -1;
    bool adding = true;
    std::int32_t grabbed = 0;
    std::int32_t order = 0;
    std::int32_t delpoint = 0;
    std::array<TPoint, maxpoints> points{};
    std::optional<TPoint> pointer;
    std::optional<int> onpoint;  // the point the pointer is on

    Scene() = default;
    Scene(const CurveState& s, std::optional<TPoint> pointer, std::optional<int> onpoint);
};
bool operator==(const Scene& a, const Scene& b);
inline bool operator!=(const Scene& a, const Scene& b) { return !(a == b); }

// The state: how many points, the degree, the picked point, the pointer and the point it is on;
// then how to draw.
std::string description(const Scene& s);
// One item a point: "Point 0: 120, 80", numbered as the "Clear point" box numbers them.
std::vector<std::string> pointitems(const Scene& s);
std::string pointitem(int index, TPoint p);

// What an event changed, or "" where it changed nothing a listener needs told.
// A press of the left button, or the keyboard's (which also tells a press on no point).
std::string pressed(const Scene& before, const Scene& after, bool bykey);
// A release, or a cancelled capture.
std::string released(const Scene& before, const Scene& after);
// An arrow's step: the picked point dragged, or the pointer moved.
std::string moved(const Scene& after);
// Where the drag's two de Boor traces lie, named by their colours, which alone tell them apart
// on the picture: "Green trace from 120, 80 to 300, 210; red trace from ...", or "" before a move.
std::string traces(const Drag& drag);
// Page Down, Page Up, Home or End: the point the pointer went to, or why it stayed.
std::string wenttopoint(const Scene& after, bool went, Key key);
// A command of the panel. degreetyped and degreeshown: the degree box's text before the command
// ran and after, which differ where the editor clamped it.
std::string command(formlayout::Command c, const Scene& before, const Scene& after, const std::string& degreetyped,
                    const std::string& degreeshown);

// The sounds: said before one plays, what it plays and for how long.
std::string playingcurve(int degree, int points, int spans, int seconds);
std::string playingpolygon(int points, int milliseconds);
// Why nothing plays: no points, or the error "Draw B-spline" would show in its box and, with
// fewer points than the order, its cause.
std::string nothingtoplay(const std::string& error, int points, int order);
// Said, and shown as the status message, where the window has no sound device.
std::string nosounddevice();

} // namespace speech
