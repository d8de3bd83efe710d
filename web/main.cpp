// The page's entry points: the script calls these with the events of the canvas and the controls,
// positions and sizes in CSS pixels.
#include "layoutjson.h"
#include "webwindow.h"

#include <emscripten.h>

#include <string>

namespace {
// Created before the window and kept for the life of the page.
CurveState curve;
DragTables drag;
WebWindow* window;
} // namespace

extern "C" {

// The window's description for the script to build the panel from.
EMSCRIPTEN_KEEPALIVE const char* web_layout()
{
    static const std::string json = layoutjson();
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

EMSCRIPTEN_KEEPALIVE void web_focusarea(int focused) { window->focusarea(focused != 0); }
// A key on the canvas, its number in the layout's list of keys; 1 when the editor used it.
EMSCRIPTEN_KEEPALIVE int web_key(int key, int shift) { return window->key(key, shift != 0) ? 1 : 0; }
// A key on the canvas that is none of the editor's keys, which still stops the sound.
EMSCRIPTEN_KEEPALIVE void web_otherkey() { window->otherkey(); }
EMSCRIPTEN_KEEPALIVE const char* web_accessible() { return window->accessible().c_str(); }

} // extern "C"
