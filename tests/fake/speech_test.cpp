// What a listener is told of the drawing: one announcement for each step that changed something,
// the area's description and the list of points, on a platform that records what it is asked to say.
#include "formfixture.h"

#include "colors.h"
#include "key.h"
#include "previewtraces.h"

#include <functional>

namespace {

class SpeechTest : public FormTest {
protected:
    TForm1& editor() { return form.form(); }
    void key(Key k, bool shift = false) { editor().key(k, shift); }
    // What the last step said, and nothing before it since the last call.
    std::vector<std::string> said()
    {
        std::vector<std::string> s = std::move(form.announced);
        form.announced.clear();
        return s;
    }
    // The clause on the de Boor traces, from the vertices the last move drew into the tables.
    std::string traces()
    {
        EXPECT_EQ(tracecolours[1], clGreen);
        EXPECT_EQ(tracecolours[2], clRed);
        return " " + trace("Green", 1, drag.dragnext, drag.dragnextlast) + "; " +
               trace("red", 2, drag.dragprev, drag.dragprevlast) + ".";
    }
    // A row's sentences, the last one ending with the traces' clause where the row drags.
    std::vector<std::string> withtraces(std::vector<std::string> sentences, bool traced)
    {
        if (traced)
            sentences.back() += traces();
        return sentences;
    }

private:
    static std::string at(TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); }
    static std::string trace(const char* colour, int t, const std::array<TPoint, maxvertices>& v, int last)
    {
        EXPECT_GT(drawnlines(t, last), 0) << colour;
        return std::string(colour) + " trace from " + at(v[0]) + " to " + at(v[drawnlines(t, last)]);
    }
};

using Said = std::vector<std::string>;

} // namespace

// Each row: a step and what it says. The rows run in order on one window.
TEST_F(SpeechTest, EachStepSaysWhatItChanged)
{
    struct Row {
        const char* step;
        std::function<void()> run;
        Said expected;
        bool traces = false;  // the last sentence ends with where the drag's traces lie
    };
    const Row rows[] = {
        {"a click", [this] { click(60, 300); }, {"Point 0 placed at 60, 300."}},
        {"a curve with one point", [this] { push(form.Button5); }, {}},
        {"more clicks", [this] { clickall({{120, 80}, {260, 90}, {330, 320}}); },
         {"Point 1 placed at 120, 80.", "Point 2 placed at 260, 90.", "Point 3 placed at 330, 320."}},
        {"the polygon", [this] { push(form.Button1); }, {"Control polygon drawn through 4 points."}},
        {"the curve", [this] { push(form.Button5); },
         {"Curve of degree 3 drawn through 4 points, 1 knot span."}},
        {"a pick by the mouse", [this] { press(121, 81); }, {"Point 1 picked at 120, 80."}},
        {"a mouse drag says nothing till its release", [this] { move(140, 100); }, {}},
        {"the release, where the last move left it", [this] { release(150, 90); },
         {"Point 1 released at 140, 100."}, true},
        {"the degree", [this] { type(form.Editorder, "2"); }, {"Degree 2."}},
        {"the degree clamped above", [this] { type(form.Editorder, "7"); },
         {"Degree clamped to 3: with 4 points the degree is at most 3."}},
        {"the degree clamped below", [this] { type(form.Editorder, "-4"); },
         {"Degree clamped to 0: the degree is at least 0."}},
        {"the point to clear", [this] { type(form.editpoint, "2"); },
         {"Clear point: point 2, at 260, 90."}},
        {"a point cleared", [this] { push(form.Button7); }, {"Point 2 at 260, 90 cleared."}},
        {"put back", [this] { push(form.Button8); }, {"Point 2 put back at 260, 90."}},
        {"the last cleared", [this] { push(form.Button4); }, {"Point 3 at 330, 320 cleared."}},
        {"the first cleared", [this] { push(form.Button6); },
         {"Point 0 at 60, 300 cleared; the others move down one number."}},
        {"the polygon closed", [this] { push(form.Button3); },
         {"Polygon closed: point 2 added at 140, 100, on point 0."}},
        {"no such point to clear", [this] { type(form.editpoint, "9"); },
         {"Clear point: there is no point 9."}},
        {"nothing cleared", [this] { push(form.Button7); }, {"No point 9 to clear."}},
        {"all cleared", [this] { push(form.Button2); }, {"All points cleared."}},
        {"nothing left", [this] { push(form.Button4); }, {"No point to clear."}},
        {"no polygon", [this] { push(form.Button1); }, {"No points: no polygon drawn."}},
        {"no curve", [this] { push(form.Button5); }, {"No points: no curve drawn."}},
    };
    for (const Row& r : rows) {
        r.run();
        EXPECT_EQ(said(), withtraces(r.expected, r.traces)) << r.step;
    }
}

// A key says one sentence, of all its events together.
TEST_F(SpeechTest, EachKeySaysWhatItChangedInOneSentence)
{
    clickall({{60, 300}, {120, 80}, {260, 90}, {330, 320}});
    push(form.Button5);
    said();
    editor().focusarea(true);
    const int w = form.canvas().width(), h = form.canvas().height();
    struct Row {
        Key key;
        bool shift;
        Said expected;
        bool traces = false;  // the sentence ends with where the drag's traces lie
    };
    const Row rows[] = {
        {Key::left, true, {"Pointer at " + std::to_string(w / 2 - 10) + ", " + std::to_string(h / 2) + "."}},
        {Key::home, false, {"Pointer at 60, 300, on point 0."}},
        {Key::pageup, false, {"Point 0 is the first point."}},
        {Key::pagedown, false, {"Pointer at 120, 80, on point 1."}},
        {Key::space, false, {"Point 1 picked at 120, 80."}},
        {Key::right, false, {"Point 1 moved to 121, 80."}, true},
        {Key::down, true, {"Point 1 moved to 121, 90."}, true},
        {Key::escape, false, {"Point 1 released at 120, 80."}},
        {Key::enter, false, {"Point 1 picked at 120, 80. Point 1 released at 120, 80."}},
        {Key::end, false, {"Pointer at 330, 320, on point 3."}},
        {Key::pagedown, false, {"Point 3 is the last point."}},
        {Key::up, true, {"Pointer at 330, 310."}},
        {Key::space, false, {"Pressed at 330, 310."}},
        {Key::down, false, {"Pointer at 330, 311."}},
        {Key::enter, false, {"Point 4 placed at 330, 311."}},
    };
    for (const Row& r : rows) {
        key(r.key, r.shift);
        EXPECT_EQ(said(), withtraces(r.expected, r.traces)) << static_cast<int>(r.key);
    }
}

TEST_F(SpeechTest, AFullListSaysNoPointIsPlaced)
{
    for (int i = 0; i < maxpoints; ++i)
        click(i % 100 * 4, i / 100 * 4 + 10);  // apart, so that no click picks
    said();
    click(300, 300);
    EXPECT_EQ(said(), (Said{"No point placed: the list is full, with 201 points."}));
    push(form.Button3);
    EXPECT_EQ(said(), (Said{"The polygon is not closed: the list is full, with 201 points."}));
}

// The error box speaks for itself: a failing drag step says nothing more.
TEST_F(SpeechTest, AFailedStepSaysNothing)
{
    clickall({{50, 50}, {150, 150}});
    press(50, 50);
    said();
    move(80, 60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(said(), Said{});
}

TEST_F(SpeechTest, TheDescriptionTellsTheStateAndThePointer)
{
    const std::string help = std::string(" ") + formlayout::areadescription;
    auto state = [&] {
        const std::string d = editor().areadescription();
        return d.substr(0, d.find(help));
    };
    EXPECT_EQ(state(), "No points. Degree 3.");
    clickall({{60, 300}, {120, 80}});
    EXPECT_EQ(state(), "2 points. Degree 3.");
    click(60, 300);  // picked and released
    press(120, 80);
    EXPECT_EQ(state(), "2 points. Degree 3. Point 1 picked.");
    release(120, 80);
    editor().focusarea(true);
    editor().key(Key::home, false);
    EXPECT_EQ(state(), "2 points. Degree 3. Pointer at 60, 300, on point 0.");
    editor().key(Key::right, false);
    EXPECT_EQ(state(), "2 points. Degree 3. Pointer at 61, 300.");
    editor().focusarea(false);
    EXPECT_EQ(state(), "2 points. Degree 3.");
    EXPECT_NE(editor().areadescription().find("Page Down"), std::string::npos);  // the keys, after the state
}

// The list follows the table through every change, and the window is told of each change once.
TEST_F(SpeechTest, TheListFollowsTheTableAndTheWindowIsToldOfEachChange)
{
    using Items = std::vector<std::string>;
    EXPECT_EQ(editor().pointitems(), Items{});
    clickall({{60, 300}, {120, 80}, {260, 90}});
    EXPECT_EQ(editor().pointitems(), (Items{"Point 0: 60, 300", "Point 1: 120, 80", "Point 2: 260, 90"}));
    int told = form.accessiblechanges;
    press(120, 80);
    move(125, 85);
    EXPECT_EQ(editor().pointitems()[1], "Point 1: 125, 85");
    EXPECT_EQ(form.accessiblechanges, told + 2);
    told = form.accessiblechanges;
    move(125, 85);  // nothing changed
    EXPECT_EQ(form.accessiblechanges, told);
    release(125, 85);
    type(form.editpoint, "0");
    push(form.Button7);
    EXPECT_EQ(editor().pointitems(), (Items{"Point 0: 125, 85", "Point 1: 260, 90"}));
    told = form.accessiblechanges;
    editor().focusarea(true);
    EXPECT_EQ(form.accessiblechanges, told + 1);
    editor().key(Key::left, false);
    EXPECT_EQ(form.accessiblechanges, told + 2);
    push(form.Button2);
    EXPECT_EQ(editor().pointitems(), Items{});
}

// A drag says where its two de Boor traces lie, by the colours that alone tell them apart on the
// picture, from the vertices the preview drew: a key's drag at each step, the mouse's at its
// release. No trace is said before the drag's first move, nor where the degree leaves none.
TEST_F(SpeechTest, ADragSaysWhereItsTracesLie)
{
    clickall({{60, 300}, {120, 80}, {260, 90}, {330, 320}, {420, 150}});
    push(form.Button5);
    editor().focusarea(true);
    key(Key::home);
    key(Key::pagedown);
    key(Key::pagedown);
    said();

    key(Key::space);
    EXPECT_EQ(said(), Said{"Point 2 picked at 260, 90."});
    key(Key::right);
    EXPECT_EQ(said(), Said{"Point 2 moved to 261, 90." + traces()});
    key(Key::down, true);
    EXPECT_EQ(said(), Said{"Point 2 moved to 261, 100." + traces()});
    key(Key::space);
    EXPECT_EQ(said(), Said{"Point 2 released at 261, 100."});
    editor().focusarea(false);

    press(261, 100);
    release(261, 100);
    EXPECT_EQ(said(), (Said{"Point 2 picked at 261, 100.", "Point 2 released at 261, 100."}));
    press(261, 100);
    move(240, 130);
    EXPECT_EQ(said(), Said{"Point 2 picked at 261, 100."});
    release(240, 130);
    EXPECT_EQ(said(), Said{"Point 2 released at 240, 130." + traces()});
    click(30, 30);
    EXPECT_EQ(said(), Said{"Point 5 placed at 30, 30."});

    type(form.Editorder, "0");
    said();
    press(240, 130);
    move(250, 140);
    release(250, 140);
    EXPECT_EQ(said(), (Said{"Point 2 picked at 240, 130.", "Point 2 released at 250, 140."}));
}
