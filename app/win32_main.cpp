#include "win32window.h"

#include <commctrl.h>

namespace {
// Created before the window and kept for the life of the process.
CurveState curve;
DragTables drag;
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Window Form1(curve, drag, instance);
    Form1.show(show);
    return Form1.run();
}
