// A capturing press that the system takes back (a touch cancelled, a release lost): a picked point
// is let go where the pointer last was, and with none picked nothing is placed, not even later,
// when an error would cancel a capture still held.
#include "formfixture.h"

#include <gtest/gtest.h>

namespace {

using GestureCancelTest = FormTest;

TEST_F(GestureCancelTest, APickedPointIsLetGoWhereThePointerWas)
{
    clickall({{50, 50}, {150, 50}, {250, 100}});
    press(150, 50);
    move(180, 90);
    form.form().mousecancel(180, 90);
    EXPECT_EQ(points(), (std::vector<TPoint>{{50, 50}, {180, 90}, {250, 100}}));
    EXPECT_TRUE(state.adding);
    EXPECT_TRUE(hasmarker({180, 90}, clBlack));
    move(300, 300);  // the drag is over
    EXPECT_EQ(state.points[1], (TPoint{180, 90}));
}

TEST_F(GestureCancelTest, WithNoPointPickedNothingIsPlaced)
{
    clickall({{50, 50}, {150, 50}});
    press(300, 300);
    move(310, 310);
    form.form().mousecancel(310, 310);
    EXPECT_EQ(points(), (std::vector<TPoint>{{50, 50}, {150, 50}}));
    EXPECT_EQ(pixel(300, 300), clWhite);
    EXPECT_EQ(pixel(310, 310), clWhite);
    // The capture is over: an error now cancels none and places no point at (-1, -1).
    type(form.editpoint, "x");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(form.releases, 0);
    EXPECT_EQ(state.lastpoint, 1);
}

TEST_F(GestureCancelTest, AfterAnErrorEndedTheCaptureNothingMoreHappens)
{
    clickall({{50, 50}, {150, 150}});  // two points at order 4: a drag fails
    press(50, 50);
    move(80, 60);
    ASSERT_EQ(errors.size(), 1u);
    form.form().mousecancel(90, 70);
    EXPECT_EQ(points(), (std::vector<TPoint>{{80, 60}, {150, 150}}));
    EXPECT_TRUE(hasmarker({80, 60}, clBlack));
    click(200, 200);  // the next gesture is whole again
    EXPECT_EQ(state.lastpoint, 2);
}

} // namespace
