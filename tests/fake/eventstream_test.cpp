// The seeded random event stream (eventstream.h) on the fake platform, delivered as a window
// system with the designed capture rule would: a left press on the drawing area holds the mouse
// until the left release or until the editor lets it go; right and middle presses hold nothing,
// so their moves and releases reach the editor only over the drawing area. It runs wherever the
// core does, under Wine and in WebAssembly too.
#include "formfixture.h"

#include "eventstream.h"

#include <array>
#include <string>

namespace {

using namespace eventstream;

class EventStream : public FormTest, public Stream {
protected:
    EventStream() : Stream(state, drag) { caption_ = errorcaption(form.path); }

    bool captured_ = false;           // the drawing area holds the mouse
    int releases_ = 0;                // the editor's releases of the capture seen so far
    // By the row of each box: its whole text is selected, so that the next key replaces it.
    std::array<bool, formlayout::controlcount> selected_{};

    int windowwidth() const override { return form.width(); }
    int windowheight() const override { return form.height(); }
    const Canvas& surface() const override { return form.canvas(); }

    Target route(Mouse, Point p, PointerButton) override
    {
        if (captured_ || inarea(p))
            return {true, true, &captured_, "the drawing area"};
        if (inwindow(p))
            return {true, false, &selected_, "the panel"};
        return {};
    }

    // Released outside the window, a button is up all the same; pressed outside, it is held, and
    // its release over the drawing area comes with no press before it.
    void dropped(Mouse type, PointerButton button) override
    {
        if (type == Mouse::press)
            held_ |= button;
        if (type == Mouse::release)
            held_ &= ~unsigned(button);
    }

    bool presscaptures(PointerButton button) const override { return button == left; }
    bool releaseendscapture(PointerButton button) const override { return button == left; }

    void deliver(Mouse type, Point p, PointerButton button, const Target& target) override
    {
        if (!target.area)
            return;  // the panel's background does nothing
        const int X = handlercoordinate(p.x), Y = handlercoordinate(p.y);
        switch (type) {
        case Mouse::press:
        case Mouse::doubleclick:
            captured_ = captured_ || button == left;
            form.form().mousedown(X, Y, button == left);
            break;
        case Mouse::release:
            if (button == left)
                captured_ = false;
            form.form().mouseup(X, Y, button == left);
            break;
        case Mouse::move:
            form.form().mousemove(X, Y);
            break;
        }
    }

    // An error lets the mouse go, whatever event raised it: the window system holds it no more.
    void checkplatform() override
    {
        if (form.releases != releases_)
            captured_ = false;
        releases_ = form.releases;
    }

    void clickbutton(int index) override
    {
        const std::array<Button, 8> buttons = {form.Button1, form.Button2, form.Button3, form.Button4,
                                               form.Button5, form.Button6, form.Button7, form.Button8};
        clicked_ = index;
        push(buttons[index]);
    }

    void selectall(Box box) override { selected_[formlayout::control(box)] = true; }
    // The key replaces the selected text or adds to the end, as in a line edit; a text that
    // changed raises the box's change, and what the editor writes back changes it again.
    void sendkey(Box box, char key) override
    {
        std::string& shown = form.shown(box);
        std::string typed = selected_[formlayout::control(box)] ? "" : shown;
        selected_[formlayout::control(box)] = false;
        if (key != '\b')
            typed += key;
        else if (!typed.empty())
            typed.pop_back();
        if (typed == shown)
            return;
        shown = typed;
        changes_.push_back({box, typed});
        const std::size_t written = form.written.size();
        form.form().changed(box);
        for (std::size_t i = written; i < form.written.size(); ++i)
            changes_.push_back({form.written[i].first, form.written[i].second});
    }
    std::string boxtext(Box box) const override { return form.text(box); }
    void resizeto(Size size) override { form.resize(size.width, size.height); }

    std::size_t errorcount() const override { return errors.size(); }
    Reported error(std::size_t i) const override { return {errors[i].caption, errors[i].text}; }
};

} // namespace

TEST_F(EventStream, EveryEventKeepsTheStateTheSurfaceAndTheErrorsInBounds)
{
    ASSERT_EQ(state.lastpoint, -1);  // the start-up reset ran
    runstream();
}
