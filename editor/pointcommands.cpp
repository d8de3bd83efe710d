// The point editing commands. Each changes the list through one table operation and draws
// only what it changed; an operation the list cannot take leaves list and drawing alone.
#include "tform1.h"

#include "erasemarker.h"
#include "integertext.h"
#include "marker.h"

void TForm1::bototanca()
{
    if (closepolygon(state_))
        surface_.polyline(state_.points.data(), state_.lastpoint + 1);
}

void TForm1::botoborrar()
{
    // The whole client area, of which the picture holds the drawing area's part.
    surface_.setbrushcolor(clWhite);
    surface_.fillrect(0, 0, surface_.width(), surface_.height());
    clearall(state_);
}

// The removed entry is still in the table just past the new last point.
void TForm1::borraultim()
{
    if (removelast(state_))
        erasemarker(surface_, state_.points[state_.lastpoint + 1]);
}

void TForm1::borraprimer()
{
    const TPoint first = state_.points[0];
    if (removefirst(state_))
        erasemarker(surface_, first);
}

void TForm1::puntaborrar() { setdelpoint(state_, strtoint(platform_.text(Box::editpoint))); }

void TForm1::borraunpunt()
{
    if (removeat(state_))
        erasemarker(surface_, state_.savedpoint);
}

void TForm1::desferborra()
{
    if (!reinsert(state_))
        return;
    surface_.setpencolor(clBlack);
    marker(surface_, state_.points[state_.delpoint]);
}
