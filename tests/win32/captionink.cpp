// Prints what the window's first button caption looks like at the system's dpi: the dpi, the
// face of the font the window gives the button, whether it is TrueType, and the width and height
// of the caption's ink drawn in it. tests/win32/panelfont_test.sh runs it at each dpi.
#include "formlayout.h"
#include "win32window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

CurveState curve;
DragTables drag;

struct Search {
    std::wstring text;
    HWND found;
};

BOOL CALLBACK matchtext(HWND child, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    wchar_t text[64] = L"";
    GetWindowTextW(child, text, 64);
    if (search.text == text)
        search.found = child;
    return search.found == nullptr;
}

// The ink's bounding box of the text drawn black on white in the font.
SIZE ink(HFONT font, const std::wstring& text)
{
    constexpr int width = 800, height = 200;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldbitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldfont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 20, 20, text.data(), static_cast<int>(text.size()));
    GdiFlush();
    const auto* pixel = static_cast<const DWORD*>(bits);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixel[y * width + x] & 0xffffff) != 0xffffff) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    SelectObject(dc, oldfont);
    SelectObject(dc, oldbitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return {right - left + 1, bottom - top + 1};
}

} // namespace

int wmain()
{
    // As the program's manifest declares it, so that the window takes the system's dpi.
    SetProcessDPIAware();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Window window(curve, drag, GetModuleHandleW(nullptr));
    const std::string caption = formlayout::controls[formlayout::indexof("Button1")].text;
    Search search{std::wstring(caption.begin(), caption.end()), nullptr};
    EnumChildWindows(window.handle(), matchtext, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::printf("no control '%s'\n", caption.c_str());
        return 1;
    }
    auto font = reinterpret_cast<HFONT>(SendMessageW(search.found, WM_GETFONT, 0, 0));
    HDC dc = GetDC(search.found);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metric{};
    GetTextMetricsW(dc, &metric);
    SelectObject(dc, old);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(search.found, dc);
    const SIZE size = ink(font, search.text);
    std::printf("%d|%ls|%d|%ld|%ld\n", dpi, face, (metric.tmPitchAndFamily & TMPF_TRUETYPE) ? 1 : 0, size.cx, size.cy);
    return 0;
}
