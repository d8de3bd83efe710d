#pragma once

#include "fakeplatform.h"
#include "formlayout.h"
#include "tform1.h"
#include "windowgeometry.h"

#include "formchecks.h"

#include <array>
#include <string>
#include <vector>

// The editor on a platform with no window system, with the controls of the window's table by
// their names: a click runs its command, typing writes a box key by key and raises its change at
// every key.
class FakeWindow : public FakePlatform {
public:
    struct Control {
        FakeWindow* window;
        std::size_t index;  // in the window's table
        const formlayout::Control& row() const { return formlayout::controls[index]; }
        Box box() const
        {
            if (!row().box)
                ADD_FAILURE() << row().name << " is no box";
            return row().box.value_or(formlayout::boxes[0]);
        }
        std::string text() const { return window->FakePlatform::text(box()); }
    };

    FakeWindow(CurveState& state, DragTables& drag) : form_(state, drag, *this) { form_.activate(); }
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    TForm1& form() { return form_; }
    const Canvas& canvas() const { return form_.canvas(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // The client area's new size, at one device pixel per logical pixel.
    void resize(int width, int height)
    {
        width_ = width;
        height_ = height;
        const WindowGeometry g = windowgeometry(width, height, PixelMapping());
        form_.resize(g.picturewidth, g.pictureheight);
    }
    Control* control(const char* name) { return &controls_[formlayout::indexof(name)]; }

private:
    // Before the pointers into it, which are set from it.
    std::array<Control, formlayout::controlcount> controls_ = makecontrols();
    std::array<Control, formlayout::controlcount> makecontrols()
    {
        std::array<Control, formlayout::controlcount> controls;
        for (std::size_t i = 0; i < controls.size(); ++i)
            controls[i] = {this, i};
        return controls;
    }

public:
    Control* Button1 = control("Button1");
    Control* Button2 = control("Button2");
    Control* Button3 = control("Button3");
    Control* Button4 = control("Button4");
    Control* Button5 = control("Button5");
    Control* Button6 = control("Button6");
    Control* Button7 = control("Button7");
    Control* Button8 = control("Button8");
    Control* Editorder = control("Editorder");
    Control* editpoint = control("editpoint");

private:
    TForm1 form_;
    int width_ = formlayout::clientwidth;
    int height_ = formlayout::clientheight;
};
// The fixture of the behaviour's tests, with the names of the Qt window's: a left press holds
// the mouse until its release, as on Windows and in the browser; other presses hold nothing.
class FormTest : public FormChecks {
protected:
    using Window = FakeWindow;
    using Button = FakeWindow::Control*;
    enum MouseButton { leftbutton, rightbutton, middlebutton };
    static constexpr const char* caption = "Uniform-bsplines";

    void click(int x, int y, MouseButton button = leftbutton)
    {
        press(x, y, button);
        release(x, y, button);
    }
    void press(int x, int y, MouseButton button = leftbutton) { form.form().mousedown(x, y, button == leftbutton); }
    void release(int x, int y, MouseButton button = leftbutton) { form.form().mouseup(x, y, button == leftbutton); }
    void move(int x, int y) { form.form().mousemove(x, y); }
    void push(Button button) { form.form().run(button->row().command); }
    // Replaces the box's text as typing over the selected text does: the first key replaces it,
    // every later one adds its character; each change runs the box's change handler.
    void type(Button box, const std::string& text)
    {
        std::string& shown = form.shown(box->box());
        for (std::size_t n = 1; n <= text.size(); ++n)
            if (shown != text.substr(0, n)) {
                shown = text.substr(0, n);
                form.form().changed(box->box());
            }
    }

    void clickall(const std::vector<TPoint>& points)
    {
        for (TPoint p : points)
            click(p.X, p.Y);
    }


    using Error = FakePlatform::Error;
    const Canvas& picture() const override { return form.canvas(); }
    const CurveState& curve() const override { return state; }

    CurveState state;
    DragTables drag;
    FakeWindow form{state, drag};
    std::vector<Error>& errors = form.errors;
};
