// "Control polygon", "Draw B-spline" and the degree box.
#include "tform1.h"

#include "integertext.h"
#include "knots.h"
#include "sampling.h"

void TForm1::poligoncontrol()
{
    surface_.setpencolor(clBlue);
    surface_.polyline(state_.points.data(), state_.lastpoint + 1);
    surface_.setpencolor(clBlack);
}

// Knot spans alternate red and blue; the line into a span's first vertex has the span's colour.
void TForm1::bspline()
{
    if (state_.lastpoint < 0)
        return;
    buildknots(state_);
    CurveSampler curve(state_, {{state_.order - 1, 0}});
    surface_.moveto(curve.vertex(0));
    surface_.setpencolor(clRed);
    while (curve.next()) {
        if (curve.spanchanged())
            surface_.setpencolor(surface_.pencolor() == clRed ? clBlue : clRed);
        if (curve.moved(0))
            surface_.lineto(curve.vertex(0));
    }
    surface_.setpencolor(clBlack);
}

// Writing a clamped degree back changes the text again, which runs this handler nested.
void TForm1::canviaorder()
{
    const auto writeback = setdegree(state_, strtoint(platform_.text(Box::Editorder)));
    if (writeback)
        writebox(Box::Editorder, *writeback);
}
