/*
 * Checks the commands that clear, restore and close the list of points, both in the editor's state
 * and in the pixels they leave. Points come from clicks and the index from the point box, and a
 * pushed button then acts on the two. Clear point copies its point to savedpoint, and Undo clear
 * point inserts that copy at the index in the box, so the two work together only through
 * savedpoint and the box. Erasing paints white over a marker and does not redraw what lay beneath.
 */
#include "formfixture.h"

namespace {

using PointCommandsTest = FormTest;

// Far enough apart that clicking one never picks another, which would leave a point out of the
// list.
constexpr TPoint A{40, 40}, B{140, 60}, C{240, 200}, D{60, 300};

} // namespace

TEST_F(PointCommandsTest, ClearPointThenUndoKeepsTheOrderOfTheOthers)
{
    clickall({A, B, C, D});
    type(form.editpoint, "1");
    push(form.Button7);
    EXPECT_EQ(points(), (std::vector<TPoint>{A, C, D}));
    EXPECT_EQ(state.savedpoint, B);
    EXPECT_TRUE(hasmarker(B, clWhite));  // erased
    // The box still says 1, so B goes back in at index 1 and C and D move up by one.
    push(form.Button8);
    EXPECT_EQ(points(), (std::vector<TPoint>{A, B, C, D}));
    EXPECT_TRUE(hasmarker(B, clBlack));
}

TEST_F(PointCommandsTest, ClearTheLastIndexAndUndoOneAboveAppends)
{
    clickall({A, B, C});
    type(form.editpoint, "2");
    push(form.Button7);
    EXPECT_EQ(points(), (std::vector<TPoint>{A, B}));
    push(form.Button8);  // the box still says 2, one above the new last index
    EXPECT_EQ(points(), (std::vector<TPoint>{A, B, C}));
}

TEST_F(PointCommandsTest, UndoBeforeAnyClearingInsertsTheOrigin)
{
    clickall({A, B});
    // savedpoint starts as (0, 0) and the box as 0, so the origin goes in at the front. Undo does
    // not use savedpoint up, hence the second copy below.
    push(form.Button8);
    EXPECT_EQ(points(), (std::vector<TPoint>{{0, 0}, A, B}));
    EXPECT_EQ(pixel(0, 1), clBlack);  // the visible quarter of its marker
    push(form.Button8);  // no history: another copy
    EXPECT_EQ(points(), (std::vector<TPoint>{{0, 0}, {0, 0}, A, B}));
}

TEST_F(PointCommandsTest, ClosePolygonAddsTheFirstPointAndDrawsTheOutline)
{
    clickall({A, C, D});
    push(form.Button3);
    EXPECT_EQ(points(), (std::vector<TPoint>{A, C, D, A}));
    // These three are midpoints of the edges: for D to A, (60 + 40) / 2 = 50 and (300 + 40) / 2 =
    // 170.
    EXPECT_TRUE(near(150, 250, clBlack));  // C to D
    EXPECT_TRUE(near(50, 170, clBlack));   // D back to A
    EXPECT_TRUE(near(140, 120, clBlack));  // A to C
}

TEST_F(PointCommandsTest, ClosePolygonOnAnEmptyListRevivesTheFirstEntry)
{
    clickall({B, C});
    push(form.Button2);
    // Clear all sets lastpoint to -1 but leaves the entries in place, so closing finds B still at
    // index 0 and makes it the only point, without a marker.
    push(form.Button3);
    EXPECT_EQ(points(), (std::vector<TPoint>{B}));
    EXPECT_TRUE(allwhite());
}

TEST_F(PointCommandsTest, ClearAllPaintsWhiteAndKeepsTheOrder)
{
    clickall({A, B, C, D});
    type(form.Editorder, "2");
    push(form.Button5);
    press(B.X, B.Y);
    move(150, 80);
    release(150, 80);
    type(form.editpoint, "3");
    // A copy by value, taken once the drag has filled the tables, to show that clearing leaves
    // them alone.
    const DragTables preview = drag;
    push(form.Button2);
    EXPECT_TRUE(allwhite());
    EXPECT_EQ(state.lastpoint, -1);
    EXPECT_EQ(state.order, 3);
    EXPECT_EQ(state.delpoint, 3);
    EXPECT_EQ(state.grabbed, 1);
    EXPECT_EQ(drag.dragcurvelast, preview.dragcurvelast);
    EXPECT_EQ(drag.dragcurve, preview.dragcurve);
    click(300, 300);
    EXPECT_EQ(points(), (std::vector<TPoint>{{300, 300}}));
    EXPECT_EQ(state.order, 3);
}

TEST_F(PointCommandsTest, ClearFirstAndLastEraseTheirMarkers)
{
    clickall({A, B, C});
    push(form.Button6);
    EXPECT_EQ(points(), (std::vector<TPoint>{B, C}));
    EXPECT_TRUE(hasmarker(A, clWhite));
    push(form.Button4);
    EXPECT_EQ(points(), (std::vector<TPoint>{B}));
    EXPECT_TRUE(hasmarker(C, clWhite));
    EXPECT_TRUE(hasmarker(B, clBlack));
    EXPECT_EQ(state.savedpoint, (TPoint{0, 0}));  // only "Clear point" remembers
    EXPECT_EQ(form.canvas().pencolor(), clBlack);
}

TEST_F(PointCommandsTest, ErasingLeavesEarlierLinesWithWhiteGaps)
{
    clickall({A, B, C});
    push(form.Button1);
    push(form.Button4);
    EXPECT_EQ(pixel(C.X - 2, C.Y - 1), clWhite);  // the marker's ring, where the polygon ended
    EXPECT_TRUE(near(190, 130, clBlue));          // the rest of the polygon stays
}

TEST_F(PointCommandsTest, CommandsOutsideTheirPreconditionChangeNothing)
{
    struct Case {
        const char* name;
        int points;
        const char* box;
        Button Window::*button;
    };
    // With 3 points the last index is 2, so Clear point accepts 0 to 2 and Undo clear point 0 to
    // 3, where 3 appends. A list is full at 201 points.
    const std::vector<Case> cases = {
        {"Clear last point on an empty list", 0, "0", &Window::Button4},
        {"Clear first point on an empty list", 0, "0", &Window::Button6},
        {"Close polygon on a full list", 201, "0", &Window::Button3},
        {"Undo clear point on a full list", 201, "0", &Window::Button8},
        {"Clear point below 0", 3, "-1", &Window::Button7},
        {"Clear point above the last index", 3, "3", &Window::Button7},
        {"Undo clear point below 0", 3, "-1", &Window::Button8},
        {"Undo clear point two above the last index", 3, "4", &Window::Button8},
    };
    for (const Case& c : cases) {
        push(form.Button2);
        for (int i = 0; i < c.points; ++i)
            click(10 + 2 * (i % 200), 20 + 30 * (i / 200));
        type(form.editpoint, c.box);
        // Copied after the clicks and the typing, so that a difference can come only from the
        // button.
        const CurveState before = state;
        const Canvas image = form.canvas();
        push(form.*c.button);
        EXPECT_EQ(state.lastpoint, before.lastpoint) << c.name;
        // Compares the entries past lastpoint too, so a stray write beyond the list would also
        // fail.
        EXPECT_EQ(state.points, before.points) << c.name;
        EXPECT_EQ(state.savedpoint, before.savedpoint) << c.name;
        // Gathered into one flag so that a changed picture gives one failure for the case, not one
        // per pixel.
        bool same = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                same = same && image.pixel(x, y) == pixel(x, y);
        EXPECT_TRUE(same) << c.name;
    }
    for (const Error& e : errors)  // typing "-1" passes through "-"
        EXPECT_EQ(e.text, "'-' is not a valid integer value.");
}

TEST_F(PointCommandsTest, PointBoxTextThatIsNotAnIntegerKeepsTheIndex)
{
    type(form.editpoint, "2");
    type(form.editpoint, "x");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "'x' is not a valid integer value.");
    EXPECT_EQ(state.delpoint, 2);
    // Hexadecimal for 10, accepted although the list is empty: typing does not check the range,
    // the commands do.
    type(form.editpoint, "$A");
    EXPECT_EQ(state.delpoint, 10);
}
