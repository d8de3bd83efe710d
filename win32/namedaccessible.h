#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The answer to WM_GETOBJECT for a window's client area: the system's own object for it, but
// saying the name and description given, for a control whose name the system would take from
// elsewhere (an edit box's text, a window of the program's own class). 0 for any other object
// asked for, which the window's default procedure answers.
LRESULT namedaccessible(HWND hwnd, WPARAM wparam, LPARAM lparam, const char* name, const char* description);
