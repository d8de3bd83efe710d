// Start-up reset, and placing, picking, dragging and releasing points with the mouse.
#include "tform1.h"

#include "marker.h"

void TForm1::inici()
{
    state_.lastpoint = -1;
    state_.order = 4;  // the degree box starts at "3"
    state_.delpoint = 0;
}

void TForm1::ratadown(int X, int Y)
{
    state_.adding = true;
    if (const auto hit = hittest(state_, X, Y)) {
        state_.adding = false;
        state_.grabbed = *hit;
        drag_.start();
    }
    if (state_.adding)
        return;
    drag_.betweenmoves(state_.points[state_.grabbed], clRed);
}

// A move drags the picked point; a lone point stays where it is.
void TForm1::ratamou(int X, int Y)
{
    if (state_.adding || state_.lastpoint <= 0)
        return;
    drag_.move(X, Y);
}

// The point goes where the button is released. When the table is full, or a point is
// picked, the picked point's marker turns black again.
void TForm1::rataup(int X, int Y)
{
    if (state_.adding && appendpoint(state_, X, Y)) {
        marker(surface_, {X, Y});
        return;
    }
    drag_.betweenmoves(state_.points[state_.grabbed], clBlack);
    state_.adding = true;
}
