// Placing, picking and releasing points, the degree box and the curve commands, as the user
// meets them on any platform.
#include "formfixture.h"

namespace {

using PlacingTest = FormTest;

const std::vector<TPoint> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

} // namespace

TEST_F(PlacingTest, ClicksPlacePointsWithBlackMarkersWithAnyButton)
{
    click(50, 60);
    press(100, 100, rightbutton);
    release(120, 110, rightbutton);  // placed where released
    click(200, 30, middlebutton);
    EXPECT_EQ(points(), (std::vector<TPoint>{{50, 60}, {120, 110}, {200, 30}}));
    for (TPoint p : points())
        EXPECT_TRUE(hasmarker(p, clBlack));
    EXPECT_EQ(pixel(100, 100), clWhite);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlacingTest, PickTurnsTheMarkerRedAndTheReleaseBlack)
{
    clickall({{50, 50}, {150, 50}});
    // One pixel off in x and in y still picks. While the point is held, state.adding is false and
    // state.grabbed is its index.
    press(151, 49);
    EXPECT_FALSE(state.adding);
    EXPECT_EQ(state.grabbed, 1);
    EXPECT_TRUE(hasmarker({150, 50}, clRed));
    release(300, 300);  // no move: the point stays
    EXPECT_TRUE(state.adding);
    EXPECT_TRUE(hasmarker({150, 50}, clBlack));
    EXPECT_EQ(points().size(), 2u);
}

TEST_F(PlacingTest, PickingNeedsTwoPoints)
{
    // With one point on the list, a click on it places a duplicate; once there are two, a press at
    // the same spot picks.
    click(80, 80);
    click(80, 80);
    EXPECT_EQ(points(), (std::vector<TPoint>{{80, 80}, {80, 80}}));
    press(80, 80);
    EXPECT_EQ(state.grabbed, 0);  // the lower index of two overlapping points
    EXPECT_FALSE(state.adding);
}

TEST_F(PlacingTest, The202ndClickAddsNothing)
{
    // x runs from 5 to 403 in steps of 2, and the last click wraps to (5, 20). The spacing has to
    // exceed the picking distance, or a click would grab a neighbour instead of adding a point.
    for (int i = 0; i < 201; ++i)
        click(5 + 2 * (i % 200), 10 + 10 * (i / 200));
    ASSERT_EQ(state.lastpoint, 200);
    click(300, 300);
    EXPECT_EQ(state.lastpoint, 200);
    EXPECT_EQ(pixel(299, 298), clWhite);
    EXPECT_TRUE(state.adding);
}

TEST_F(PlacingTest, DegreeBoxWithNoPointsSettles)
{
    // The box holds the degree, one less than the order. A negative degree settles at 0, and the
    // box's text is rewritten to match.
    type(form.Editorder, "7");
    EXPECT_EQ(state.order, 8);
    EXPECT_EQ(form.Editorder->text(), "7");
    type(form.Editorder, "$FFFFFFFF");  // -1 after the typed prefix "$"
    EXPECT_EQ(state.order, 1);
    EXPECT_EQ(form.Editorder->text(), "0");
}

TEST_F(PlacingTest, TextThatIsNotAnIntegerIsReportedAndKeepsTheOrder)
{
    type(form.Editorder, "abc");
    // Has to stop the test on failure, since back() on an empty vector is undefined.
    ASSERT_EQ(errors.size(), 3u);  // "a", "ab", "abc"
    EXPECT_EQ(errors.back().text, "'abc' is not a valid integer value.");
    EXPECT_EQ(errors.back().caption, caption);
    EXPECT_EQ(state.order, 4);
    EXPECT_EQ(form.Editorder->text(), "abc");
}

TEST_F(PlacingTest, DrawBSplineColoursItsSpansRedThenBlue)
{
    clickall(square);
    type(form.Editorder, "2");
    push(form.Button5);
    // The first three corners weigh 0.25, 0.625 and 0.125 here, so x = 62.5 + 12.5 = 75 and y =
    // 12.5; the second span mirrors this at y = 87.5.
    EXPECT_EQ(pixel(75, 12), clRed);    // u = 0.5, first span
    EXPECT_EQ(pixel(75, 87), clBlue);   // u = 1.5, second span
    EXPECT_EQ(pixel(50, 50), clWhite);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form.canvas().pencolor(), clBlack);
}

TEST_F(PlacingTest, DrawBSplineWithNoPointsOrTooFewForTheOrder)
{
    push(form.Button5);
    EXPECT_TRUE(errors.empty());
    clickall({{40, 40}, {90, 90}});  // two points at order 4
    push(form.Button5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Invalid floating point operation.");
    EXPECT_EQ(pixel(60, 60), clWhite);
    clickall({{140, 40}});  // three: one fewer than the order
    push(form.Button5);
    EXPECT_EQ(errors.size(), 2u);
    // Halfway between (90, 90) and (140, 40), where a straight line drawn despite the error would
    // show.
    EXPECT_EQ(pixel(115, 65), clWhite);
}

TEST_F(PlacingTest, ControlPolygonIsBlue)
{
    clickall({{20, 20}, {120, 20}, {120, 120}});
    push(form.Button1);
    // Midpoints of the two edges, then of the missing edge from (120, 120) back to (20, 20).
    EXPECT_EQ(pixel(70, 20), clBlue);
    EXPECT_EQ(pixel(120, 70), clBlue);
    EXPECT_EQ(pixel(70, 70), clWhite);  // not closed
    EXPECT_EQ(form.canvas().pencolor(), clBlack);
}
