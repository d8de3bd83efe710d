#include "soundspeech.h"

#include "errortext.h"

namespace speech {
namespace {

std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Tenths of a second, as a listener says them: "3 seconds", "1.8 seconds".
std::string seconds(int milliseconds)
{
    const int tenths = milliseconds / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10)
        text += "." + std::to_string(tenths % 10);
    return text + (tenths == 10 ? " second" : " seconds");
}

}  // namespace

std::string playingcurve(int degree, int points, int spans, int seconds)
{
    return "Playing the curve, degree " + std::to_string(degree) + ", " + count(points, "point", "points") + ", " +
           count(spans, "knot span", "knot spans") + ", " + speech::seconds(seconds * 1000) + ".";
}

std::string playingpolygon(int points, int milliseconds)
{
    return "Playing the control polygon, " + count(points, "point", "points") + ", " + seconds(milliseconds) + ".";
}

std::string nothingtoplay(const std::string& error, int points, int order)
{
    if (points == 0)
        return "Nothing to play: there are no points.";
    std::string text = "Nothing to play: " + errortext(error);
    if (points < order)
        text += " A curve of degree " + std::to_string(order - 1) + " needs at least " + count(order, "point", "points") +
                "; there " + (points == 1 ? "is " : "are ") + std::to_string(points) + ".";
    return text;
}

std::string nosounddevice() { return "No sound device: the sound cannot be played."; }

}  // namespace speech
