#pragma once

#include "tform1.h"

#include <array>

// The window as designed at 96 pixels per inch, for every platform to build its controls from.
namespace formlayout {

constexpr const char* caption = "Uniform B-splines";
// The outer frame's place and size, and the client area inside it.
constexpr int left = 202;
constexpr int top = 89;
constexpr int width = 600;
constexpr int height = 462;
constexpr int clientwidth = 592;
constexpr int clientheight = 435;
constexpr int panelwidth = TForm1::panelwidth;
constexpr int bevelwidth = 3;  // the panel's lowered bevel
constexpr const char* fontname = "MS Sans Serif";
constexpr int fontpoints = 8;  // height -11 at 96 dpi

// What assistive technology says for the point box and the drawing area.
constexpr const char* pointboxname = "Number of the point to clear";
constexpr const char* areaname = "Drawing area";
constexpr const char* areadescription =
    "Click to place a control point; press on a point and drag it to move it. "
    "The control polygon is drawn in blue, the curve in red and blue, one colour per knot span.";

enum class Kind { label, button, edit };

// A control of the panel, at its place relative to the panel. A box's start text raises no
// change event; its handler runs on every later change.
struct Control {
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* text;
    const char* hint;
    TForm1::Handler handler;
};

// The label first, then the controls in their tab order.
inline const std::array<Control, 11> controls = {{
    {"Label1", Kind::label, 8, 144, 66, 26, "Grau of the b-spline curve", "", nullptr},
    {"Button1", Kind::button, 14, 24, 100, 25, "Control polygon", "Plots the control polygon", &TForm1::poligoncontrol},
    {"Button2", Kind::button, 16, 392, 97, 25, "Clear all", "Deletes all the control points", &TForm1::botoborrar},
    {"Button3", Kind::button, 14, 48, 100, 25, "Close polygon", "Adds a final control point equal to the first one",
     &TForm1::bototanca},
    {"Button4", Kind::button, 14, 72, 100, 25, "Clear last point", "Deletes last control point", &TForm1::borraultim},
    {"Editorder", Kind::edit, 88, 144, 33, 21, "3", "", &TForm1::canviaorder},
    {"Button5", Kind::button, 16, 192, 97, 33, "Draw B-spline", "", &TForm1::bspline},
    {"Button6", Kind::button, 14, 96, 100, 25, "Clear first point", "", &TForm1::borraprimer},
    {"Button7", Kind::button, 8, 248, 65, 25, "Clear point", "", &TForm1::borraunpunt},
    {"editpoint", Kind::edit, 80, 248, 33, 21, "0", "", &TForm1::puntaborrar},
    {"Button8", Kind::button, 16, 280, 89, 25, "Undo clear point", "", &TForm1::desferborra},
}};

} // namespace formlayout
