#pragma once

#include "fakeplatform.h"
#include "tform1.h"

#include "formchecks.h"

#include <array>
#include <string>
#include <vector>

// The editor on a platform with no window system, with the controls the tests name: a click
// runs its handler, typing writes a box key by key and raises its change at every key.
class FakeWindow : public FakePlatform {
public:
    struct Control {
        FakeWindow* window;
        TForm1::Handler handler;
        Box box;
        std::string text() const { return window->FakePlatform::text(box); }
    };

    FakeWindow(CurveState& state, DragTables& drag) : form_(state, drag, *this) { form_.activate(); }
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    TForm1& form() { return form_; }
    const Canvas& canvas() const { return form_.canvas(); }
    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int width, int height)
    {
        width_ = width;
        height_ = height;
        form_.resize(width, height);
    }

    Control* Button1 = &controls_[0];
    Control* Button2 = &controls_[1];
    Control* Button3 = &controls_[2];
    Control* Button4 = &controls_[3];
    Control* Button5 = &controls_[4];
    Control* Button6 = &controls_[5];
    Control* Button7 = &controls_[6];
    Control* Button8 = &controls_[7];
    Control* Editorder = &controls_[8];
    Control* editpoint = &controls_[9];

private:
    TForm1 form_;
    int width_ = 592;
    int height_ = 435;
    std::array<Control, 10> controls_ = {{
        {this, &TForm1::poligoncontrol, Box::Editorder},
        {this, &TForm1::botoborrar, Box::Editorder},
        {this, &TForm1::bototanca, Box::Editorder},
        {this, &TForm1::borraultim, Box::Editorder},
        {this, &TForm1::bspline, Box::Editorder},
        {this, &TForm1::borraprimer, Box::Editorder},
        {this, &TForm1::borraunpunt, Box::Editorder},
        {this, &TForm1::desferborra, Box::Editorder},
        {this, &TForm1::canviaorder, Box::Editorder},
        {this, &TForm1::puntaborrar, Box::editpoint},
    }};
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
    void push(Button button) { form.form().run(button->handler); }
    // Replaces the box's text as typing over the selected text does: the first key replaces it,
    // every later one adds its character; each change runs the box's change handler.
    void type(Button box, const std::string& text)
    {
        std::string& shown = form.texts[box->box == Box::Editorder ? 0 : 1];
        for (std::size_t n = 1; n <= text.size(); ++n)
            if (shown != text.substr(0, n)) {
                shown = text.substr(0, n);
                form.form().changed(box->box);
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
