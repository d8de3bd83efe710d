// H on the drawing area: the curve, or with Shift the control polygon, as sound.
#include "tform1.h"

#include "curvesound.h"
#include "polygonsound.h"
#include "speech.h"
#include "sweep.h"

#include <exception>

// Nothing is drawn and nothing of the state changes: an error "Draw B-spline" would show in its
// box is only said.
void TForm1::listen(bool polygon)
{
    stoplistening();
    const int points = state_.lastpoint + 1;
    const int width = surface_.width(), height = surface_.height();
    if (polygon) {
        if (points == 0)
            return say(speech::nothingtoplay("", 0, state_.order));
        sound_ = polygonsound(state_.points.data(), points, width, height);
        say(speech::playingpolygon(points, sound_.milliseconds()));
    } else {
        if (points == 0)
            return say(speech::nothingtoplay("", 0, state_.order));
        try {
            const Sweep curve = sweep(state_);
            sound_ = curvesound(curve, width, height);
        } catch (const std::exception& e) {
            return say(speech::nothingtoplay(e.what(), points, state_.order));
        }
        say(speech::playingcurve(state_.order - 1, points, points - state_.order + 1, sound_.milliseconds() / 1000));
    }
    listened_ = true;
}

// After the sentence, so that a listener hears what plays before it plays. Without a device the
// window says so and shows it, and goes on.
void TForm1::playlistened()
{
    if (!listened_)
        return;
    listened_ = false;
    sounding_ = platform_.play(sound_);
    if (!sounding_) {
        platform_.announce(speech::nosounddevice());
        platform_.showstatus(speech::nosounddevice());
        status_ = true;
    }
}

void TForm1::stoplistening()
{
    if (sounding_)
        platform_.stopsound();
    sounding_ = false;
    if (status_)
        platform_.showstatus("");
    status_ = false;
}
