// The capture rule on the real window: a left press on the drawing area holds the mouse until the
// left release; right and middle presses hold nothing, so their moves and releases reach the
// editor only over the drawing area, although Qt brings the window every event until all buttons
// are up. Each gesture goes to the window as events through the application, and to the editor on
// a platform with no window system as the designed rule delivers it: both end alike.
#include "formfixture.h"

#include "fakeplatform.h"

#include <algorithm>
#include <vector>

namespace {

struct Step {
    QEvent::Type type;
    Qt::MouseButton button;  // Qt::NoButton for a move
    int x, y;
};

// The editor fed as a window system with the designed rule feeds it.
class Designed {
public:
    Designed() { form.activate(); }

    void send(const Step& s)
    {
        const bool left = s.button == Qt::LeftButton;
        const bool inarea = s.x >= 0 && s.y >= 0 && s.x < formlayout::clientwidth - formlayout::panelwidth &&
                            s.y < formlayout::clientheight;
        if (!captured && !inarea)
            return;
        const int releases = platform.releases;
        switch (s.type) {
        case QEvent::MouseButtonPress:
            captured = captured || left;
            form.mousedown(s.x, s.y, left);
            break;
        case QEvent::MouseButtonRelease:
            captured = captured && !left;
            form.mouseup(s.x, s.y, left);
            break;
        default:
            form.mousemove(s.x, s.y);
        }
        if (platform.releases != releases)
            captured = false;  // an error let the mouse go
    }

    FakePlatform platform;
    CurveState state;
    DragTables drag;
    TForm1 form{state, drag, platform};
    bool captured = false;
};

using CaptureTest = FormTest;

constexpr QEvent::Type pressed = QEvent::MouseButtonPress, released = QEvent::MouseButtonRelease, moved = QEvent::MouseMove;
constexpr Qt::MouseButton left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton, none = Qt::NoButton;

} // namespace

TEST_F(CaptureTest, EveryGestureEndsAsTheDesignedRuleDeliversIt)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool picked;  // the point pressed on is still picked at the end
    } gestures[] = {
        {"a right drag released over the panel",
         {{pressed, right, 150, 150}, {moved, none, 200, 180}, {moved, none, 520, 200}, {released, right, 520, 200}}, true},
        {"a right drag released outside the window",
         {{pressed, right, 150, 150}, {moved, none, 300, 300}, {moved, none, -20, 500}, {released, right, -20, 500}}, true},
        {"a middle drag released below the window",
         {{pressed, middle, 150, 50}, {moved, none, 90, 200}, {moved, none, 90, 470}, {released, middle, 90, 470}}, true},
        {"a right drag over the panel and back, released on the drawing area",
         {{pressed, right, 150, 150}, {moved, none, 520, 200}, {moved, none, 100, 120}, {released, right, 100, 120}}, false},
        {"a left drag released over the panel",
         {{pressed, left, 150, 150}, {moved, none, 300, 200}, {moved, none, 520, 200}, {released, left, 520, 200}}, false},
        {"a left drag released outside the window",
         {{pressed, left, 50, 50}, {moved, none, -30, -40}, {released, left, -30, -40}}, false},
        {"a left press over the panel while the right button is held",
         {{pressed, right, 300, 300}, {pressed, left, 520, 100}, {released, left, 520, 100}, {released, right, 300, 300}}, false},
        {"a left press during a right drag, both released outside",
         {{pressed, right, 150, 150}, {moved, none, 200, 200}, {pressed, left, 200, 200}, {moved, none, -50, 600},
          {released, left, -50, 600}, {moved, none, -60, 610}, {released, right, -60, 610}}, false},
    };
    const std::vector<TPoint> placed = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    for (const auto& g : gestures) {
        push(form.Button2);
        clickall(placed);
        Designed designed;
        for (TPoint p : placed)
            for (QEvent::Type type : {pressed, released})
                designed.send({type, left, p.X, p.Y});
        for (const Step& s : g.steps) {
            mouse(s.type, s.x, s.y, s.button);
            designed.send(s);
        }
        // A move over the drawing area with no button held: a point still picked follows it.
        move(100, 100);
        designed.send({QEvent::MouseMove, none, 100, 100});
        EXPECT_EQ(!state.adding, g.picked) << g.name;
        EXPECT_EQ(points(), std::vector<TPoint>(designed.state.points.begin(), designed.state.points.begin() + designed.state.lastpoint + 1))
            << g.name;
        EXPECT_EQ(state.adding, designed.state.adding) << g.name;
        const Canvas& shown = form.canvas();
        const Canvas& expected = designed.form.canvas();
        ASSERT_EQ(shown.width(), expected.width());
        ASSERT_EQ(shown.height(), expected.height());
        EXPECT_TRUE(std::equal(shown.data(), shown.data() + std::size_t(shown.width()) * shown.height(), expected.data()))
            << g.name << ": the picture differs";
        if (!state.adding)
            click(100, 100);  // drops the point, as the next gesture needs it
    }
    EXPECT_TRUE(errors.empty());
}
