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
