// The drawing area's keys on a platform with no window system: the keyboard pointer, its
// limits, and the same steps done with the keys and with the mouse drawing the same pictures.
#include "formfixture.h"

#include "key.h"

#include <cstring>
#include <memory>
#include <utility>

namespace {

using Stroke = std::pair<Key, bool>;  // a key, with Shift or not

// One window of its own, with the keys and the mouse as the user gives them.
struct Driven {
    CurveState state;
    DragTables drag;
    FakeWindow window{state, drag};

    TForm1& form() { return window.form(); }
    TPoint pointer() { return form().keypointer().value_or(TPoint{-1, -1}); }
    void keys(const std::vector<Stroke>& strokes)
    {
        for (auto [key, shift] : strokes)
            EXPECT_TRUE(form().key(key, shift));
    }
    // The arrows that take the pointer to p, Shift first; they draw nothing unless a key holds.
    std::vector<Stroke> arrowsto(TPoint p)
    {
        std::vector<Stroke> strokes;
        TPoint at = pointer();
        auto walk = [&](int& from, int to, Key less, Key more) {
            while (std::abs(to - from) >= 10) {
                strokes.push_back({to < from ? less : more, true});
                from += to < from ? -10 : 10;
            }
            while (from != to) {
                strokes.push_back({to < from ? less : more, false});
                from += to < from ? -1 : 1;
            }
        };
        walk(at.X, p.X, Key::left, Key::right);
        walk(at.Y, p.Y, Key::up, Key::down);
        return strokes;
    }
    void go(TPoint p) { keys(arrowsto(p)); }
};

bool samepicture(const Canvas& a, const Canvas& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), sizeof(*a.data()) * a.width() * a.height()) == 0;
}

// A step of a scenario, as the user meant it; the keys and the mouse each do it their way.
struct Step {
    enum Kind { click, drag, cancelleddrag, push, degree } kind;
    TPoint at{};               // where the click or the drag starts
    std::vector<Stroke> path;  // a drag's arrows
    const char* control = "";  // the button pushed, or "Editorder"
    std::string text = "";     // the degree typed
    bool releasebyenter = false;
};

Step click(TPoint at) { return {Step::click, at, {}}; }
Step drag(TPoint at, std::vector<Stroke> path, bool byenter = false) { return {Step::drag, at, std::move(path), "", "", byenter}; }
Step cancelled(TPoint at, std::vector<Stroke> path) { return {Step::cancelleddrag, at, std::move(path)}; }
Step push(const char* button) { return {Step::push, {}, {}, button}; }
Step degree(std::string text) { return {Step::degree, {}, {}, "Editorder", std::move(text)}; }

TPoint stepped(TPoint p, Stroke s)
{
    const int by = s.second ? 10 : 1;
    switch (s.first) {
    case Key::left: return {p.X - by, p.Y};
    case Key::right: return {p.X + by, p.Y};
    case Key::up: return {p.X, p.Y - by};
    case Key::down: return {p.X, p.Y + by};
    default: return p;
    }
}

void bykeys(Driven& d, const Step& s)
{
    switch (s.kind) {
    case Step::click:
        d.go(s.at);
        d.keys({{Key::enter, false}});
        break;
    case Step::drag:
    case Step::cancelleddrag:
        d.go(s.at);
        d.keys({{Key::space, false}});
        d.keys(s.path);
        d.keys({{s.kind == Step::cancelleddrag ? Key::escape : s.releasebyenter ? Key::enter : Key::space, false}});
        break;
    case Step::push: d.form().run(d.window.control(s.control)->row().command); break;
    case Step::degree:
        d.window.shown(Box::Editorder) = s.text;
        d.form().changed(Box::Editorder);
        break;
    }
}

void bymouse(Driven& d, const Step& s)
{
    switch (s.kind) {
    case Step::click:
        d.form().mousedown(s.at.X, s.at.Y, true);
        d.form().mouseup(s.at.X, s.at.Y, true);
        break;
    case Step::drag:
    case Step::cancelleddrag: {
        d.form().mousedown(s.at.X, s.at.Y, true);
        TPoint p = s.at;
        for (const Stroke& k : s.path) {
            p = stepped(p, k);
            d.form().mousemove(p.X, p.Y);
        }
        if (s.kind == Step::cancelleddrag) {
            p = s.at;
            d.form().mousemove(p.X, p.Y);
        }
        d.form().mouseup(p.X, p.Y, true);
        break;
    }
    default: bykeys(d, s);  // the panel is the same for both
    }
}

const std::vector<Stroke> zigzag = {{Key::right, true}, {Key::down, false}, {Key::down, true},
                                    {Key::left, false}, {Key::up, true},    {Key::right, false}};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

const Scenario scenarios[] = {
    {"points, polygon and curve",
     {click({60, 300}), click({120, 80}), click({260, 90}), click({330, 320}), click({420, 200}), push("Button1"),
      push("Button5")}},
    {"a point dragged live and released by Space",
     {click({60, 300}), click({120, 80}), click({260, 90}), click({330, 320}), push("Button5"),
      drag({120, 80}, zigzag), push("Button5")}},
    {"a drag released by Enter, and one picked a pixel off the point",
     {click({60, 300}), click({120, 80}), click({260, 90}), click({330, 320}), drag({261, 91}, zigzag, true),
      push("Button1")}},
    {"a drag taken back by Escape",
     {click({60, 300}), click({120, 80}), click({260, 90}), click({330, 320}), push("Button5"),
      cancelled({330, 320}, zigzag)}},
    {"a press on no point, dragged and released, places a point where released",
     {click({60, 300}), drag({200, 200}, zigzag), cancelled({100, 100}, zigzag)}},
    {"a click on a point picks and releases it",
     {click({60, 300}), click({120, 80}), click({120, 80}), click({61, 299}), push("Button1")}},
    {"the point commands and the degree box between drags",
     {click({60, 300}), click({120, 80}), click({260, 90}), click({330, 320}), click({400, 100}), degree("2"),
      push("Button5"), push("Button4"), drag({260, 90}, zigzag), push("Button3"), push("Button5"), push("Button6"),
      degree("9"), push("Button5")}},
    {"a drag step that fails lets the point go",
     {click({50, 50}), click({150, 150}), drag({50, 50}, zigzag), click({200, 100})}},
};

class KeyboardScenarioTest : public ::testing::TestWithParam<Scenario> {};

} // namespace

// The same steps done with the keys and with the mouse draw the same picture after each step.
TEST_P(KeyboardScenarioTest, KeysDrawTheMousesPictures)
{
    auto keys = std::make_unique<Driven>(), mouse = std::make_unique<Driven>();
    keys->form().focusarea(true);
    int n = 0;
    for (const Step& s : GetParam().steps) {
        bykeys(*keys, s);
        bymouse(*mouse, s);
        ASSERT_TRUE(samepicture(keys->window.canvas(), mouse->window.canvas())) << "after step " << n;
        EXPECT_EQ(keys->state.lastpoint, mouse->state.lastpoint) << "after step " << n;
        EXPECT_EQ(keys->window.errors.size(), mouse->window.errors.size()) << "after step " << n;
        ++n;
    }
    for (int i = 0; i <= mouse->state.lastpoint; ++i)
        EXPECT_EQ(keys->state.points[i], mouse->state.points[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, KeyboardScenarioTest, ::testing::ValuesIn(scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

namespace {

class KeyboardTest : public FormTest {
protected:
    void SetUp() override { form.form().focusarea(true); }
    TForm1& editor() { return form.form(); }
    TPoint pointer() { return editor().keypointer().value_or(TPoint{-1, -1}); }
    bool key(Key k, bool shift = false) { return editor().key(k, shift); }
    int width() const { return form.canvas().width(); }
    int height() const { return form.canvas().height(); }
};

} // namespace

TEST_F(KeyboardTest, ThePointerShowsOnlyWhileTheAreaHasTheFocusAndKeepsItsPlace)
{
    EXPECT_EQ(pointer(), (TPoint{width() / 2, height() / 2}));
    key(Key::right, true);
    editor().focusarea(false);
    EXPECT_FALSE(editor().keypointer());
    EXPECT_FALSE(key(Key::enter));  // not the area's key any more
    EXPECT_EQ(state.lastpoint, -1);
    editor().focusarea(true);
    EXPECT_EQ(pointer(), (TPoint{width() / 2 + 10, height() / 2}));
}

TEST_F(KeyboardTest, TheArrowsStepOneOrTenPixelsAndStayInsideThePicture)
{
    struct Case {
        Key key;
        bool shift;
        int presses;
        TPoint expected;
    };
    const int w = width(), h = height();
    const Case cases[] = {
        {Key::left, false, 3, {w / 2 - 3, h / 2}},
        {Key::right, true, 2, {w / 2 + 17, h / 2}},
        {Key::up, true, 100, {w / 2 + 17, 0}},
        {Key::left, true, 100, {0, 0}},
        {Key::down, false, 1, {0, 1}},
        {Key::down, true, 1000, {0, h - 1}},
        {Key::right, true, 1000, {w - 1, h - 1}},
        {Key::up, false, 1, {w - 1, h - 2}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.presses; ++i)
            EXPECT_TRUE(key(c.key, c.shift));
        EXPECT_EQ(pointer(), c.expected);
    }
    form.resize(300, 200);  // the picture shrinks under the pointer
    EXPECT_EQ(pointer(), (TPoint{300 - formlayout::panelwidth - 1, 199}));
    EXPECT_TRUE(allwhite());
}

TEST_F(KeyboardTest, WithNoPictureThereIsNoPointer)
{
    form.resize(formlayout::panelwidth, 200);
    EXPECT_FALSE(editor().keypointer());
    EXPECT_FALSE(key(Key::enter));
    form.resize(400, 300);
    EXPECT_TRUE(editor().keypointer());
}

TEST_F(KeyboardTest, PageKeysHomeAndEndGoToThePointsInsideThePicture)
{
    // Point 2 lies outside the picture, where the pointer cannot go; the closed polygon's last
    // point lies on the first.
    clickall({{10, 20}, {30, 40}, {5000, 50}, {70, 80}});
    push(form.Button3);
    ASSERT_EQ(state.lastpoint, 4);
    struct Case {
        Key key;
        TPoint expected;
    };
    const Case cases[] = {
        {Key::pagedown, {10, 20}}, {Key::pagedown, {30, 40}}, {Key::pagedown, {70, 80}},
        {Key::pagedown, {10, 20}},  // point 4, on point 0
        {Key::pagedown, {10, 20}},  // the last: it stays
        {Key::pageup, {70, 80}},    {Key::pageup, {30, 40}},  {Key::home, {10, 20}},
        {Key::pageup, {10, 20}},    // the first: it stays
        {Key::end, {10, 20}},       {Key::pageup, {70, 80}},
    };
    int n = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(pointer(), c.expected) << "key " << n++;
    }
    EXPECT_EQ(state.lastpoint, 4);
    EXPECT_TRUE(state.adding);
}

TEST_F(KeyboardTest, PageDownFromElsewhereGoesToTheNextPointAfterTheOneLastVisited)
{
    clickall({{10, 20}, {30, 40}, {50, 60}});
    key(Key::pagedown);
    key(Key::pagedown);
    key(Key::right);  // off point 1
    key(Key::pagedown);
    EXPECT_EQ(pointer(), (TPoint{50, 60}));
    push(form.Button4);  // the point it was on is cleared
    key(Key::pageup);
    EXPECT_EQ(pointer(), (TPoint{30, 40}));
}

TEST_F(KeyboardTest, EscapeWhileHeldTakesThePointBackAndReleasesItThere)
{
    clickall({{60, 300}, {120, 80}, {260, 90}, {330, 320}});
    push(form.Button5);
    key(Key::home);
    key(Key::pagedown);
    key(Key::space);
    EXPECT_FALSE(state.adding);
    key(Key::right, true);
    key(Key::down, true);
    EXPECT_EQ(state.points[1], (TPoint{130, 90}));
    EXPECT_TRUE(key(Key::escape));
    EXPECT_TRUE(state.adding);
    EXPECT_EQ(state.points[1], (TPoint{120, 80}));
    EXPECT_EQ(pointer(), (TPoint{120, 80}));
    EXPECT_TRUE(hasmarker({120, 80}, clBlack));
    EXPECT_FALSE(key(Key::escape));  // nothing held: the window's to use
}

// A mouse drag owns the capture: the keys are taken and change nothing, and the mouse's drag
// ends as it would have.
TEST_F(KeyboardTest, KeysDuringAMouseDragDoNothing)
{
    clickall({{60, 300}, {120, 80}, {260, 90}, {330, 320}});
    press(120, 80);
    move(130, 90);
    const auto before = state.points;
    for (Key k : {Key::space, Key::enter, Key::right, Key::pagedown, Key::escape})
        EXPECT_TRUE(key(k));
    EXPECT_EQ(state.points[1], before[1]);
    EXPECT_FALSE(state.adding);
    release(140, 95);  // the point stays where the last move left it
    EXPECT_TRUE(state.adding);
    EXPECT_EQ(state.points[1], (TPoint{130, 90}));
    EXPECT_EQ(state.lastpoint, 3);
}

// While the keys hold a point the mouse's moves are not its drag; a mouse press takes over.
TEST_F(KeyboardTest, TheMouseMovingDuringAKeyDragLeavesItAlone)
{
    clickall({{60, 300}, {120, 80}, {260, 90}, {330, 320}});
    key(Key::home);
    key(Key::pagedown);
    key(Key::space);
    move(300, 300);
    release(300, 300);
    EXPECT_EQ(state.points[1], (TPoint{120, 80}));
    EXPECT_FALSE(state.adding);
    key(Key::right);
    key(Key::space);
    EXPECT_EQ(state.points[1], (TPoint{121, 80}));
    EXPECT_TRUE(state.adding);
    EXPECT_EQ(state.lastpoint, 3);
}

TEST_F(KeyboardTest, LosingTheFocusReleasesAHeldPointWhereThePointerIs)
{
    clickall({{60, 300}, {120, 80}, {260, 90}, {330, 320}});
    key(Key::end);
    key(Key::space);
    key(Key::left, true);
    editor().focusarea(false);
    EXPECT_TRUE(state.adding);
    EXPECT_EQ(state.points[3], (TPoint{320, 320}));
    EXPECT_TRUE(hasmarker({320, 320}, clBlack));
}

// A failing step of a key drag: the error box takes the focus while the key's events run. The
// point is let go, and no release is left over to place a point later.
TEST_F(KeyboardTest, TheErrorBoxOfAKeyDragTakingTheFocusLeavesNoReleaseBehind)
{
    clickall({{60, 300}, {120, 80}});  // two points at order 4: a drag step fails
    key(Key::home);
    key(Key::space);
    form.onerror = [&] { editor().focusarea(false); };
    key(Key::right);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(state.adding);
    EXPECT_FALSE(editor().keypointer());
    form.onerror = nullptr;
    editor().focusarea(true);
    key(Key::down, true);
    key(Key::space);  // a new press, on no point
    key(Key::space);
    EXPECT_EQ(state.lastpoint, 2);
    EXPECT_EQ(state.points[2], (TPoint{61, 310}));
    EXPECT_EQ(errors.size(), 1u);
}
