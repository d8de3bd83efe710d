// The page's entry points: the script calls these with the events of the canvas and the controls,
// positions and sizes in CSS pixels.
#include "formlayout.h"
#include "webwindow.h"

#include <emscripten.h>

#include <string>

namespace {
// Created before the window and kept for the life of the page.
CurveState curve;
DragTables drag;
WebWindow* window;

void appendstring(std::string& out, const char* s)
{
    out += '"';
    for (; *s; ++s) {
        if (*s == '"' || *s == '\\')
            out += '\\';
        out += *s;
    }
    out += '"';
}

void appendfield(std::string& out, const char* name, const char* value)
{
    out += ",\"";
    out += name;
    out += "\":";
    appendstring(out, value);
}

void appendfield(std::string& out, const char* name, int value)
{
    out += ",\"";
    out += name;
    out += "\":" + std::to_string(value);
}

void appendfield(std::string& out, const char* name, bool value)
{
    out += ",\"";
    out += name;
    out += value ? "\":true" : "\":false";
}

// The row of the table that the label names, or -1.
int namedby(std::size_t label)
{
    for (const formlayout::Caption& c : formlayout::captions)
        if (c.label == label)
            return static_cast<int>(c.names);
    return -1;
}

bool isbox(std::size_t index)
{
    for (Box b : formlayout::boxes)
        if (formlayout::control(b) == index)
            return true;
    return false;
}

void appendcontrol(std::string& out, std::size_t index)
{
    static const char* const kinds[] = {"label", "button", "edit"};
    const formlayout::Control& c = formlayout::controls[index];
    out += index ? ",{" : "{";
    appendstring(out, "name");
    out += ':';
    appendstring(out, c.name);
    appendfield(out, "kind", kinds[static_cast<int>(c.kind)]);
    appendfield(out, "left", c.left);
    appendfield(out, "top", c.top);
    appendfield(out, "width", c.width);
    appendfield(out, "height", c.height);
    appendfield(out, "text", c.text);
    appendfield(out, "hint", c.hint);
    appendfield(out, "takesfocus", formlayout::takesfocus(c));
    appendfield(out, "growstotext", formlayout::growstotext(c));
    appendfield(out, "names", namedby(index));
    appendfield(out, "labelled", formlayout::labelof(index) != formlayout::controlcount);
    appendfield(out, "accessiblename", formlayout::accessiblename(index));
    appendfield(out, "box", isbox(index));
    out += '}';
}
} // namespace

extern "C" {

// The window's description for the script to build the panel from: every fact from the table
// and its roles, the controls in the table's order, which is the tab order.
EMSCRIPTEN_KEEPALIVE const char* web_layout()
{
    static std::string json;
    json = "{";
    appendstring(json, "caption");
    json += ':';
    appendstring(json, formlayout::caption);
    appendfield(json, "panelwidth", formlayout::panelwidth);
    appendfield(json, "bevelwidth", formlayout::bevelwidth);
    appendfield(json, "fontpixels", formlayout::fontpixels);
    json += ",\"fontfaces\":[";
    appendstring(json, formlayout::fontname);
    for (const char* face : formlayout::fontfallbacks) {
        json += ',';
        appendstring(json, face);
    }
    json += ']';
    appendfield(json, "firstfocus", static_cast<int>(formlayout::firstfocus));
    appendfield(json, "areaname", formlayout::areaname);
    appendfield(json, "areadescription", formlayout::areadescription);
    json += ",\"controls\":[";
    for (std::size_t i = 0; i < formlayout::controlcount; ++i)
        appendcontrol(json, i);
    json += "]}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_start(double width, double height, double ratio)
{
    static WebWindow w(curve, drag);
    window = &w;
    window->resize(width, height, ratio);
}

EMSCRIPTEN_KEEPALIVE void web_resize(double width, double height, double ratio) { window->resize(width, height, ratio); }

EMSCRIPTEN_KEEPALIVE void web_mousedown(double x, double y, int captures, double reach)
{
    window->press(x, y, captures != 0, reach);
}
EMSCRIPTEN_KEEPALIVE void web_mousemove(double x, double y) { window->move(x, y); }
EMSCRIPTEN_KEEPALIVE void web_mouseup(double x, double y, int endscapture) { window->release(x, y, endscapture != 0); }
EMSCRIPTEN_KEEPALIVE void web_mousecancel(double x, double y) { window->cancel(x, y); }

// A click of the button, or the user's change of the box's text, at this row of the table.
EMSCRIPTEN_KEEPALIVE void web_run(int index) { window->run(static_cast<std::size_t>(index)); }

EMSCRIPTEN_KEEPALIVE int web_holdspoints() { return window->holdspoints() ? 1 : 0; }

} // extern "C"
