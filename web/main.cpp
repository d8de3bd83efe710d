// The page's entry points: the script calls these with the events of the canvas and the controls.
#include "formlayout.h"
#include "webwindow.h"

#include <emscripten.h>

#include <string>

namespace {
// Created before the window and kept for the life of the page.
CurveState curve;
DragTables drag;
WebWindow* window;

// The table of controls as JSON, for the script to build the panel from.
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
} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* web_layout()
{
    static std::string json;
    json = "{\"caption\":";
    appendstring(json, formlayout::caption);
    json += ",\"panelwidth\":" + std::to_string(formlayout::panelwidth);
    json += ",\"bevelwidth\":" + std::to_string(formlayout::bevelwidth);
    json += ",\"pointboxname\":";
    appendstring(json, formlayout::accessiblename(formlayout::control(Box::editpoint)));
    json += ",\"areaname\":";
    appendstring(json, formlayout::areaname);
    json += ",\"areadescription\":";
    appendstring(json, formlayout::areadescription);
    json += ",\"controls\":[";
    const char* kinds[] = {"label", "button", "edit"};
    bool first = true;
    for (const formlayout::Control& c : formlayout::controls) {
        json += first ? "{" : ",{";
        first = false;
        json += "\"name\":";
        appendstring(json, c.name);
        json += ",\"kind\":";
        appendstring(json, kinds[static_cast<int>(c.kind)]);
        json += ",\"left\":" + std::to_string(c.left) + ",\"top\":" + std::to_string(c.top) +
                ",\"width\":" + std::to_string(c.width) + ",\"height\":" + std::to_string(c.height);
        json += ",\"text\":";
        appendstring(json, c.text);
        json += ",\"hint\":";
        appendstring(json, c.hint);
        json += "}";
    }
    json += "]}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_start(int clientwidth, int clientheight)
{
    static WebWindow w(curve, drag);
    window = &w;
    window->form().resize(clientwidth, clientheight);
    window->form().activate();
    window->repaintall();
}

EMSCRIPTEN_KEEPALIVE void web_resize(int clientwidth, int clientheight)
{
    window->form().resize(clientwidth, clientheight);
    window->repaintall();
}

EMSCRIPTEN_KEEPALIVE void web_mousedown(int x, int y, int captures) { window->form().mousedown(x, y, captures != 0); }
EMSCRIPTEN_KEEPALIVE void web_mousemove(int x, int y) { window->form().mousemove(x, y); }
EMSCRIPTEN_KEEPALIVE void web_mouseup(int x, int y, int endscapture) { window->form().mouseup(x, y, endscapture != 0); }

// The button at this index of the table was clicked.
EMSCRIPTEN_KEEPALIVE void web_click(int index) { window->form().run(formlayout::controls[index].command); }
// The user edited a box's text: 0 the degree box, 1 the point box.
EMSCRIPTEN_KEEPALIVE void web_changed(int box) { window->form().changed(box == 0 ? Box::Editorder : Box::editpoint); }

} // extern "C"
