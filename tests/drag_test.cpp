/*
 * Drives the form with clicks, typed degrees and mouse drags, and checks the preview a drag draws:
 * the curve in black and the traces of the two next to last de Boor points in green and red. A
 * press picks a point, each move shifts it and refills the vertex tables in drag, and a release
 * ends the drag. Some tests compare the canvas with a picture rebuilt from the state and those
 * tables, others compare the tables with the extended recursion. Moves count only between a press
 * and its release, so the order of the calls matters.
 */
#include "extendedpixels.h"
#include "formfixture.h"

#include <algorithm>

namespace {

using DragTest = FormTest;

const std::vector<TPoint> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// last is the index of the final valid vertex, so the search ends after last + 1 entries and
// ignores whatever the table holds beyond them.
bool holds(const std::array<TPoint, maxvertices>& table, std::int32_t last, TPoint p)
{
    return std::find(table.begin(), table.begin() + last + 1, p) != table.begin() + last + 1;
}

// What the drawing area must hold after a move: the markers and the preview of that move only,
// and after a release the picked point's marker drawn again over them.
Canvas expectedafter(const CurveState& s, const DragTables& d, int width, int height, bool released = false)
{
    Canvas c(width, height);
    for (int i = 0; i <= s.lastpoint; ++i)
        marker(c, s.points[i]);
    // The order of drawing matters where the lines overlap: green covers the black curve, and red
    // covers both.
    c.polyline(d.dragcurve.data(), d.dragcurvelast + 1);
    c.setpencolor(clGreen);
    // The traces pass last as the count, not last + 1, so their final vertex and the edge to it
    // are left out. A table with last 0 draws nothing.
    c.polyline(d.dragnext.data(), d.dragnextlast);
    c.setpencolor(clRed);
    c.polyline(d.dragprev.data(), d.dragprevlast);
    c.setpencolor(clBlack);
    if (released)
        marker(c, s.points[s.grabbed]);
    return c;
}

} // namespace

TEST_F(DragTest, SquareTracesTheNextToLastDeBoorPoints)
{
    clickall(square);
    type(form.Editorder, "2");
    // One pixel off the point (0, 100) on each axis still picks it. Moving it to (0, 100) then
    // leaves the square as it was while the preview is made.
    press(1, 99);
    move(0, 100);
    EXPECT_TRUE(holds(drag.dragnext, drag.dragnextlast, {100, 25}));
    EXPECT_TRUE(holds(drag.dragprev, drag.dragprevlast, {50, 0}));
    EXPECT_EQ(pixel(50, 100), clGreen);
    EXPECT_EQ(pixel(50, 0), clRed);
    // The green trace runs through this pixel as well, as dragnext holds it; red shows because it
    // is drawn later.
    EXPECT_EQ(pixel(100, 25), clRed);  // the red trace jumps from (100, 0) to (100, 50) at the span change
    EXPECT_EQ(pixel(75, 12), clBlack);
    for (int i = 0; i <= drag.dragcurvelast; i += 7) {
        const TPoint v = drag.dragcurve[i];
        if (v.X > 3 && v.Y > 3 && v.X < 97) {  // clear of the markers and of the traces' ends
            EXPECT_EQ(pixel(v.X, v.Y), clBlack) << v.X << "," << v.Y;
        }
    }
    EXPECT_EQ(state.points[3], (TPoint{0, 100}));
    EXPECT_EQ(form.canvas().pencolor(), clBlack);
}

TEST_F(DragTest, EachMoveLeavesOnlyItsOwnPreview)
{
    clickall({{40, 300}, {120, 60}, {260, 320}, {380, 80}});
    push(form.Button1);  // the polygon stays where the erasing does not touch it
    Canvas before = form.canvas();
    press(120, 60);
    move(200, 150);
    move(90, 250);
    const Canvas expected = expectedafter(state, drag, form.canvas().width(), form.canvas().height());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            // Where the new preview has no ink, a pixel may be white or show what was there before
            // the drag, such as the polygon. Ink found only in the preview of the first move
            // fails.
            if (expected.pixel(x, y) != clWhite)
                ASSERT_EQ(pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            else
                ASSERT_TRUE(pixel(x, y) == clWhite || pixel(x, y) == before.pixel(x, y)) << x << "," << y;
        }
}

TEST_F(DragTest, PreviewStaysAfterTheReleaseUntilTheNextDragMoves)
{
    clickall({{40, 300}, {120, 60}, {260, 320}, {380, 80}});
    press(120, 60);
    move(150, 40);
    release(150, 40);
    EXPECT_TRUE(state.adding);
    // No polygon was drawn in this test, so the whole canvas can be compared exactly, blank pixels
    // included.
    const Canvas kept = expectedafter(state, drag, form.canvas().width(), form.canvas().height(), true);
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x)
            ASSERT_EQ(pixel(x, y), kept.pixel(x, y)) << x << "," << y;
    move(300, 300);  // no point picked: nothing happens
    EXPECT_EQ(state.points[1], (TPoint{150, 40}));

    press(260, 320);
    move(250, 200);
    // The first move of the second drag must also have erased the preview kept from the first one,
    // as the expected picture is built from the new tables alone.
    const Canvas expected = expectedafter(state, drag, form.canvas().width(), form.canvas().height());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

// The preview tables of every move are the vertices of the extended recursion, through drags
// that a command, another pick or a degree change separate, and onto another point's position.
TEST_F(DragTest, EveryMoveStoresTheExtendedRecursionsVertices)
{
    clickall({{40, 300}, {120, 60}, {260, 320}, {380, 80}, {300, 200}, {90, 140}, {200, 250}, {330, 30}});
    auto expectexact = [&](const char* what) {
        const std::vector<Trace> traces = dragtraces(state.order);
        const auto exact = extendedpixels(state, traces);
        // These tables must stand in the order in which dragtraces lists its traces, since index t
        // pairs them.
        const std::array<TPoint, maxvertices>* tables[] = {&drag.dragcurve, &drag.dragnext, &drag.dragprev};
        const std::int32_t lasts[] = {drag.dragcurvelast, drag.dragnextlast, drag.dragprevlast};
        for (std::size_t t = 0; t < traces.size(); ++t)
            EXPECT_EQ(std::vector<TPoint>(tables[t]->begin(), tables[t]->begin() + lasts[t] + 1),
                      yielded(exact, static_cast<int>(t)))
                << what << ", trace " << t;
    };
    press(260, 320);
    // Single steps along X and along Y, then the positions of points 4 and 5, then a place left of
    // the image.
    for (TPoint p : {TPoint{250, 300}, {251, 300}, {251, 302}, {300, 200}, {90, 140}, {-40, 500}}) {
        move(p.X, p.Y);
        expectexact("first drag");
    }
    release(-40, 500);
    push(form.Button6);  // the first point goes: every index moves down
    // This point had index 4 and now has index 3, so anything remembered by index from the drag
    // before would be wrong.
    press(300, 200);
    move(310, 190);
    expectexact("after clearing the first point");
    move(310, 191);
    expectexact("after clearing the first point");
    release(310, 191);
    // Degree 6 gives order 7, which equals the seven points left, so the curve has a single span.
    type(form.Editorder, "6");
    press(330, 30);
    move(330, 60);
    expectexact("at order 7");
    release(330, 60);
    press(90, 140);
    move(95, 145);
    expectexact("another point picked");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DragTest, OrderTwoTracesTheControlPoints)
{
    clickall({{20, 20}, {200, 30}, {220, 200}, {40, 220}});
    type(form.Editorder, "1");
    press(200, 30);
    move(200, 30);
    const std::vector<TPoint> next(drag.dragnext.begin(), drag.dragnext.begin() + drag.dragnextlast + 1);
    const std::vector<TPoint> prev(drag.dragprev.begin(), drag.dragprev.begin() + drag.dragprevlast + 1);
    // At order 2 the traced level is 0, the control points themselves. Each value stays constant
    // over a span, so the 1001 samples shrink to one vertex per span: points 1 to 3 here and 0 to
    // 2 for the other trace.
    EXPECT_EQ(next, (std::vector<TPoint>{state.points[1], state.points[2], state.points[3]}));
    EXPECT_EQ(prev, (std::vector<TPoint>{state.points[0], state.points[1], state.points[2]}));
    EXPECT_TRUE(near(210, 115, clGreen));  // points[1] to points[2]; the last edge is left out
    // Midway between points[2] and points[3], on the edge that the green trace leaves out, so the
    // black curve shows.
    EXPECT_TRUE(near(130, 210, clBlack));  // the curve is the polygon
    EXPECT_TRUE(near(110, 25, clRed));
}

// With as many points as the order there is one span. The green trace is then the Bezier curve of
// points 1 to 3 and the red one that of points 0 to 2, so each starts and ends on a control point.
TEST_F(DragTest, OrderEqualToThePointCountTracesBezierCurves)
{
    clickall({{20, 20}, {200, 30}, {220, 200}, {40, 220}});
    type(form.Editorder, "3");
    press(40, 220);
    move(40, 220);
    EXPECT_EQ(drag.dragcurve[0], state.points[0]);
    EXPECT_EQ(drag.dragcurve[drag.dragcurvelast], state.points[3]);
    EXPECT_EQ(drag.dragnext[0], state.points[1]);
    EXPECT_EQ(drag.dragnext[drag.dragnextlast], state.points[3]);
    EXPECT_EQ(drag.dragprev[0], state.points[0]);
    EXPECT_EQ(drag.dragprev[drag.dragprevlast], state.points[2]);
}

TEST_F(DragTest, OrderOneDrawsTheCurveOnly)
{
    clickall({{20, 20}, {200, 30}, {220, 200}});
    type(form.Editorder, "0");
    ASSERT_EQ(state.order, 1);
    press(200, 30);
    move(210, 40);
    // There is no level below the curve's at order 1, so both trace tables stay at last 0 and no
    // edge of them is drawn.
    EXPECT_EQ(drag.dragnextlast, 0);
    EXPECT_EQ(drag.dragprevlast, 0);
    // Each of the three spans yields one point, hence three vertices.
    EXPECT_EQ(drag.dragcurvelast, 2);
    for (int y = 0; y < form.canvas().height(); ++y)
        for (int x = 0; x < form.canvas().width(); ++x)
            ASSERT_TRUE(pixel(x, y) == clWhite || pixel(x, y) == clBlack) << x << "," << y;
    EXPECT_TRUE(errors.empty());
}

TEST_F(DragTest, TooFewPointsMovesThePointThenFailsAndReleasesIt)
{
    clickall({{50, 50}, {150, 150}});  // two points at order 4
    press(50, 50);
    move(80, 60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Invalid floating point operation.");
    // The point is moved before the evaluation fails, and the failure does not put it back.
    EXPECT_EQ(state.points[0], (TPoint{80, 60}));
    EXPECT_TRUE(state.adding);
    EXPECT_TRUE(hasmarker({80, 60}, clBlack));
    EXPECT_EQ(pixel(49, 48), clWhite);
    EXPECT_EQ(drag.dragcurvelast, 0);
    release(80, 60);  // the capture already ended: no point is added here
    EXPECT_EQ(state.lastpoint, 1);
    // The failed move let go of the point, so this one neither shifts it nor raises a second
    // error.
    move(100, 100);
    EXPECT_EQ(state.points[0], (TPoint{80, 60}));
    EXPECT_EQ(errors.size(), 1u);
}
