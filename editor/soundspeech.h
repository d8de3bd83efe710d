#pragma once

#include <string>

// What a listener hears of the sounds.
namespace speech {

// Said before a sound plays: what it plays and for how long.
std::string playingcurve(int degree, int points, int spans, int seconds);
std::string playingpolygon(int points, int milliseconds);
// Why nothing plays: no points, or the error "Draw B-spline" would show in its box and, with
// fewer points than the order, its cause.
std::string nothingtoplay(const std::string& error, int points, int order);
// Said, and shown as the status message, when the window has no sound device.
std::string nosounddevice();

}  // namespace speech
