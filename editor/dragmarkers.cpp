// The markers of a drag's move, which both ways of drawing the move draw.
#include "tform1.h"

void TForm1::drawmarkers(void (*unmoved)(Canvas&, TPoint), void (*moved)(Canvas&, TPoint))
{
    for (int i = 0; i <= state_.lastpoint; ++i)
        if (i != state_.grabbed)
            unmoved(surface_, state_.points[i]);
    moved(surface_, state_.points[state_.grabbed]);
    surface_.setpencolor(clBlack);
}
