// The markers of a drag's move, which both ways of drawing the move draw.
#include "drag.h"

void Drag::drawmarkers(void (*unmoved)(Canvas&, TPoint), void (*moved)(Canvas&, TPoint))
{
    for (int i = 0; i <= state_.lastpoint; ++i)
        if (i != state_.grabbed)
            unmoved(canvas_, state_.points[i]);
    moved(canvas_, state_.points[state_.grabbed]);
    canvas_.setpencolor(clBlack);
}

// The picture stays the last move's but for the marker, whose tiles the next move marks.
void Drag::betweenmoves(TPoint p, TColor pen)
{
    const bool tracked = canvas_.revision() == drawnrevision_ && betweencount_ < maxbetween;
    canvas_.setpencolor(pen);
    marker(canvas_, p);
    if (tracked) {
        between_[betweencount_++] = p;
        drawnrevision_ = canvas_.revision();
    }
}
