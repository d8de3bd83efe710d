// What the editor asks of a platform, where a left press alone holds the mouse: the error
// box's caption, the capture let go before an error shows, the nested write of a box, and the
// repaints its drawing asks for.
#include "formfixture.h"

namespace {

using PlatformTest = FormTest;

} // namespace

TEST_F(PlatformTest, AnErrorInALeftDragLetsTheMouseGoAndReleasesThePointBeforeTheBoxShows)
{
    clickall({{50, 50}, {150, 150}});  // two points at order 4: a drag step fails
    press(50, 50);
    bool releasedfirst = false;
    form.onerror = [&] { releasedfirst = form.releases == 1 && state.adding && hasmarker({80, 60}, clBlack); };
    move(80, 60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(releasedfirst);
    EXPECT_EQ(errors[0].caption, "Uniform-bsplines");
    EXPECT_EQ(errors[0].text, "Invalid floating point operation.");
    release(80, 60);  // already handled at (-1, -1)
    EXPECT_EQ(state.lastpoint, 1);
    press(200, 200);  // a new press holds the mouse again, and its release places a point
    release(210, 220);
    EXPECT_EQ(points().back(), (TPoint{210, 220}));
}

// The error box takes the release of the left button on a real platform: the next click, with
// any button, is a click of its own.
TEST_F(PlatformTest, AfterAnErrorEndedALeftDragTheNextClickPlacesAPoint)
{
    clickall({{50, 50}, {150, 150}});
    press(50, 50);
    move(80, 60);
    ASSERT_EQ(errors.size(), 1u);
    click(200, 100, rightbutton);
    EXPECT_EQ(points().back(), (TPoint{200, 100}));
    EXPECT_TRUE(hasmarker({200, 100}, clBlack));
}

// A press of another button holds nothing: the point stays picked and fails again.
TEST_F(PlatformTest, AnErrorInADragWithAnotherButtonKeepsThePointPicked)
{
    clickall({{50, 50}, {150, 150}});
    press(150, 150, rightbutton);
    move(170, 140);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(form.releases, 0);
    EXPECT_FALSE(state.adding);
    move(180, 130);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(state.points[1], (TPoint{180, 130}));
    release(180, 130, rightbutton);
    EXPECT_TRUE(state.adding);
    EXPECT_EQ(state.lastpoint, 1);
}

// The editor writes a clamped degree once; the nested run of the change handler finds it in
// range and writes nothing more.
TEST_F(PlatformTest, AClampedDegreeIsWrittenBackOnce)
{
    clickall({{10, 10}, {50, 10}, {90, 10}});
    type(form.Editorder, "7");
    EXPECT_EQ(form.written, (std::vector<std::pair<Box, std::string>>{{Box::Editorder, "2"}}));
    EXPECT_EQ(form.Editorder->text(), "2");
    EXPECT_EQ(state.order, 3);
    type(form.Editorder, "2");  // the same text again raises no change
    EXPECT_EQ(form.written.size(), 1u);
}

// Every pixel a handler changes lies in a rectangle it asks the platform to show, and one that
// draws nothing asks for nothing.
TEST_F(PlatformTest, HandlersAskToShowWhatTheyDrew)
{
    auto shown = [&](int x, int y) {
        for (const Rect& r : form.repainted)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return true;
        return false;
    };
    click(40, 40);
    for (int y = 38; y < 42; ++y)
        for (int x = 38; x < 42; ++x)
            EXPECT_TRUE(shown(x, y)) << x << "," << y;
    const std::size_t asked = form.repainted.size();
    move(60, 60);  // nothing picked
    type(form.editpoint, "5");
    EXPECT_EQ(form.repainted.size(), asked);

    form.resize(300, 200);
    form.repainted.clear();
    push(form.Button2);
    EXPECT_TRUE(allwhite());
    for (int y = 38; y < 42; ++y)
        for (int x = 38; x < 42; ++x)
            EXPECT_TRUE(shown(x, y)) << x << "," << y;
    for (const Rect& r : form.repainted)
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 300 - formlayout::panelwidth && r.bottom <= 200);
}
