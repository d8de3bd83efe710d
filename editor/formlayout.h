#pragma once

#include "box.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

// The window as designed at 96 pixels per inch: everything a platform needs to build it, so that
// no window works out a fact of its own. Adding a control is a row here, its handler in tform1.h
// and in one handler file (and, for a box, its name in box.h); every window builds it from the table.
namespace formlayout {

constexpr const char* caption = "Uniform B-splines";
// The outer frame's place and size, and the client area inside it.
constexpr int left = 202;
constexpr int top = 89;
constexpr int width = 600;
constexpr int height = 462;
constexpr int clientwidth = 592;
constexpr int clientheight = 435;
constexpr int panelwidth = 127;  // at the right edge, as tall as the client area
constexpr int bevelwidth = 3;    // the panel's lowered bevel
constexpr const char* fontname = "MS Sans Serif";
constexpr int fontpoints = 8;   // height -11 at 96 dpi
constexpr int fontpixels = 11;  // that height, in pixels at 96 dpi
// Where the designed face is missing, the first of these that is there: faces of about its widths,
// so that every caption fits its designed button. Windows has the first, Wine the second.
constexpr const char* fontfallbacks[] = {"Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans"};

// What assistive technology says for the drawing area.
constexpr const char* areaname = "Drawing area";
constexpr const char* areadescription =
    "Click to place a control point; press on a point and drag it to move it. "
    "The control polygon is drawn in blue, the curve in red and blue, one colour per knot span.";

enum class Kind { label, button, edit };

// What a button's click or a box's change runs: the handler of TForm1 of the same name.
enum class Command {
    none,
    poligoncontrol,
    botoborrar,
    bototanca,
    borraultim,
    canviaorder,
    bspline,
    borraprimer,
    borraunpunt,
    puntaborrar,
    desferborra,
};

// A control of the panel, at its place relative to the panel. A box's start text raises no
// change event; its command runs on every later change.
struct Control {
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* text;
    const char* hint;  // "" for none
    Command command;
    std::optional<Box> box = std::nullopt;  // the edit box whose text the handlers read and write
};

// The label first, then the controls in their tab order.
constexpr Control controls[] = {
    {"Label1", Kind::label, 8, 144, 66, 26, "Grau of the b-spline curve", "", Command::none},
    {"Button1", Kind::button, 14, 24, 100, 25, "Control polygon", "Plots the control polygon", Command::poligoncontrol},
    {"Button2", Kind::button, 16, 392, 97, 25, "Clear all", "Deletes all the control points", Command::botoborrar},
    {"Button3", Kind::button, 14, 48, 100, 25, "Close polygon", "Adds a final control point equal to the first one",
     Command::bototanca},
    {"Button4", Kind::button, 14, 72, 100, 25, "Clear last point", "Deletes last control point", Command::borraultim},
    {"Editorder", Kind::edit, 88, 144, 33, 21, "3", "", Command::canviaorder, Box::Editorder},
    {"Button5", Kind::button, 16, 192, 97, 33, "Draw B-spline", "", Command::bspline},
    {"Button6", Kind::button, 14, 96, 100, 25, "Clear first point", "", Command::borraprimer},
    {"Button7", Kind::button, 8, 248, 65, 25, "Clear point", "", Command::borraunpunt},
    {"editpoint", Kind::edit, 80, 248, 33, 21, "0", "", Command::puntaborrar, Box::editpoint},
    {"Button8", Kind::button, 16, 280, 89, 25, "Undo clear point", "", Command::desferborra},
};

constexpr std::size_t controlcount = std::size(controls);

// The row of the control of that name; a name not in the table does not compile where the
// index is a constant.
constexpr std::size_t indexof(std::string_view name)
{
    for (std::size_t i = 0; i < controlcount; ++i)
        if (name == controls[i].name)
            return i;
    throw std::out_of_range("no such control");
}

// The roles, each given once.
// Whether the control is reached by Tab; the tab order is the table's order.
constexpr bool takesfocus(const Control& c) { return c.kind != Kind::label; }
// The focus at start: the first control in tab order.
constexpr std::size_t firstfocus = indexof("Button1");
// Space and Return press the focused button; with the focus on no button, Return presses this one
// where the platform has a default button.
constexpr std::size_t defaultbutton = firstfocus;
// The boxes, each the row that says it is, in the table's order.
constexpr std::size_t boxcount()
{
    std::size_t n = 0;
    for (const Control& c : controls)
        n += c.box.has_value();
    return n;
}
constexpr std::array<Box, boxcount()> boxrows()
{
    std::array<Box, boxcount()> rows{};
    std::size_t n = 0;
    for (const Control& c : controls)
        if (c.box)
            rows[n++] = *c.box;
    return rows;
}
constexpr std::array<Box, boxcount()> boxes = boxrows();
// The box at a row of the table, if it is one.
constexpr std::optional<Box> boxat(std::size_t index) { return controls[index].box; }
// Where the caret stands in a box after the editor writes its text: at the start, nothing
// selected, as the designed platform's edit control leaves it. Typing on goes in before the
// written text, so "7" clamped back to "2" and then "0" reads "02" in every window.
constexpr int caretafterwrite = 0;
// The row of the box.
constexpr std::size_t control(Box box)
{
    for (std::size_t i = 0; i < controlcount; ++i)
        if (controls[i].box == box)
            return i;
    throw std::out_of_range("no row is this box");
}
// Each box is one edit control's row, and the rows give the boxes in box.h's order, so that each
// box appears once and the windows may keep their texts by either.
constexpr bool boxesarerows()
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (static_cast<std::size_t>(boxes[i]) != i || controls[control(boxes[i])].kind != Kind::edit)
            return false;
    return true;
}
static_assert(boxesarerows(), "each box of box.h is one edit control's row, in box.h's order");

// A label that names a control for assistive technology.
struct Caption {
    std::size_t label;
    std::size_t names;
};
constexpr std::array<Caption, 1> captions = {{{indexof("Label1"), indexof("Editorder")}}};
// Whether the control grows to fit its wrapped text, keeping its place and width: the label is
// designed 26 pixels high, which cuts the third line of its text.
constexpr bool growstotext(const Control& c) { return c.kind == Kind::label; }

// The name assistive technology says for a control that no label names.
struct AccessibleName {
    std::size_t control;
    const char* name;
};
constexpr std::array<AccessibleName, 1> accessiblenames = {{{indexof("editpoint"), "Number of the point to clear"}}};

// The label naming the control, or controlcount where none does.
constexpr std::size_t labelof(std::size_t index)
{
    for (const Caption& c : captions)
        if (c.names == index)
            return c.label;
    return controlcount;
}

// A word of a control's text in another language than the window's English, marked so that a
// screen reader speaks it in its own: the label's "Grau" is Catalan for degree.
struct ForeignWord {
    std::size_t control;
    const char* word;  // as it stands in the text
    const char* lang;  // its BCP 47 tag
};
constexpr const char* lang = "en";
constexpr std::array<ForeignWord, 1> foreignwords = {{{indexof("Label1"), "Grau", "ca"}}};

// What assistive technology says for the control: its label's text, its own name, or its caption.
constexpr const char* accessiblename(std::size_t index)
{
    if (const std::size_t label = labelof(index); label != controlcount)
        return controls[label].text;
    for (const AccessibleName& a : accessiblenames)
        if (a.control == index)
            return a.name;
    return controls[index].text;
}

} // namespace formlayout
