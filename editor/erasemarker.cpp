/*
 * Redraws a marker in white; only the pen is reset afterwards.
 */
#include "erasemarker.h"

#include "colors.h"

void erasemarker(Canvas& c, TPoint p, void (*draw)(Canvas&, TPoint))
{
    c.setpencolor(clWhite);
    c.setbrushcolor(clWhite);
    draw(c, p);
    c.setpencolor(clBlack);
}
