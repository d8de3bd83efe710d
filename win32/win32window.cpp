#include "win32window.h"

#include "formlayout.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr wchar_t windowclass[] = L"UniformBsplinesWindow";
constexpr wchar_t panelclass[] = L"UniformBsplinesPanel";
constexpr int firstid = 100;  // the controls' ids, in the order of formlayout::controls
constexpr int iconid = 1;     // the icon resource, app/uniform-bsplines.rc

std::wstring widen(const std::string& text)
{
    if (text.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string narrow(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

// The window's dots per inch. GetDpiForWindow is there from Windows 10 1607 on; before, every
// window has the system's.
int windowdpi(HWND hwnd)
{
    using Getdpi = UINT(WINAPI*)(HWND);
    static const auto getdpi =
        reinterpret_cast<Getdpi>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getdpi)
        return static_cast<int>(getdpi(hwnd));
    HDC dc = GetDC(hwnd);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(hwnd, dc);
    return dpi;
}

// The outer size of a window whose client area is width x height at that dpi.
SIZE outersize(int width, int height, DWORD style, int dpi)
{
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = reinterpret_cast<Adjust>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT r{0, 0, width, height};
    if (adjust)
        adjust(&r, style, FALSE, 0, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&r, style, FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

// A font the system has: of a type (RASTER_FONTTYPE, TRUETYPE_FONTTYPE) and, unless em is 0, of that
// em height of its own. A bitmap face's fixed sizes are enumerated one by one; at others the
// system would enlarge it in blocks.
struct Wantedfont {
    DWORD type;
    int em;
    bool found;
};

int CALLBACK matchfont(const LOGFONTW*, const TEXTMETRICW* metric, DWORD type, LPARAM data)
{
    auto& wanted = *reinterpret_cast<Wantedfont*>(data);
    wanted.found = (type & wanted.type) && (wanted.em == 0 || metric->tmHeight - metric->tmInternalLeading == wanted.em);
    return !wanted.found;
}

bool hasface(HDC dc, const std::wstring& face, DWORD type, int em)
{
    Wantedfont wanted{type, em, false};
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    EnumFontFamiliesExW(dc, &font, matchfont, reinterpret_cast<LPARAM>(&wanted), 0);
    return wanted.found;
}

// The panel's font at a dpi: the designed bitmap face where it has that size (at 96 dpi, whose
// pictures are the panel's design, and at the larger sizes it has), else the TrueType face of its
// design, which grows with every dpi. Windows has Microsoft Sans Serif; Wine has none, and its own
// Tahoma is the nearest it has.
HFONT formfont(int dpi)
{
    const int em = MulDiv(formlayout::fontpoints, dpi, 72);
    const std::wstring designed = widen(formlayout::fontname);
    HDC screen = GetDC(nullptr);
    const bool bitmap = hasface(screen, designed, RASTER_FONTTYPE, em);
    const std::wstring outline =
        hasface(screen, L"Microsoft Sans Serif", TRUETYPE_FONTTYPE, 0) ? L"Microsoft Sans Serif" : L"Tahoma";
    ReleaseDC(nullptr, screen);
    return CreateFontW(-em, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       bitmap ? OUT_DEFAULT_PRECIS : OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, (bitmap ? designed : outline).c_str());
}

// The panel's lowered bevel: rings of shadow on the top and left, of highlight on the bottom
// and right, as a classic lowered panel draws them.
void drawbevel(HDC dc, RECT r, int width)
{
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < width && r.right - r.left > 1 && r.bottom - r.top > 1; ++i) {
        const RECT top{r.left, r.top, r.right - 1, r.top + 1};
        const RECT left{r.left, r.top, r.left + 1, r.bottom - 1};
        const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
        const RECT right{r.right - 1, r.top, r.right, r.bottom};
        FillRect(dc, &top, shadow);
        FillRect(dc, &left, shadow);
        FillRect(dc, &bottom, highlight);
        FillRect(dc, &right, highlight);
        InflateRect(&r, -1, -1);
    }
}

} // namespace

Win32Window::Win32Window(CurveState& state, DragTables& drag, HINSTANCE instance)
    : form_(state, drag, *this), instance_(instance)
{
    WNDCLASSEXW window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = windowproc;
    window.hInstance = instance;
    window.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconid), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    window.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconid), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    window.lpszClassName = windowclass;
    RegisterClassExW(&window);

    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = panelproc;
    panel.hInstance = instance;
    panel.hCursor = window.hCursor;
    panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panel.lpszClassName = panelclass;
    RegisterClassExW(&panel);

    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const SIZE designed = outersize(formlayout::clientwidth, formlayout::clientheight, style, 96);
    hwnd_ = CreateWindowExW(0, windowclass, widen(formlayout::caption).c_str(), style, formlayout::left, formlayout::top,
                            designed.cx, designed.cy, nullptr, nullptr, instance, this);
    // The monitor's dpi is known only once the window is on it.
    dpi_ = windowdpi(hwnd_);
    if (dpi_ != 96) {
        const SIZE outer = outersize(scaled(formlayout::clientwidth), scaled(formlayout::clientheight), style, dpi_);
        SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    font_ = formfont(dpi_);
    createcontrols();
    placepanel();
}

Win32Window::~Win32Window()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
    if (font_)
        DeleteObject(font_);
}

void Win32Window::createcontrols()
{
    panel_ = CreateWindowExW(WS_EX_CONTROLPARENT, panelclass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                             hwnd_, nullptr, instance_, this);
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
    writing_ = true;  // the start texts raise no change
    for (std::size_t i = 0; i < formlayout::controls.size(); ++i) {
        const formlayout::Control& c = formlayout::controls[i];
        const std::wstring text = widen(c.text);
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstid + i));
        HWND control = nullptr;
        switch (c.kind) {
        case formlayout::Kind::label:
            control = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, panel_, id,
                                      instance_, nullptr);
            break;
        case formlayout::Kind::button: {
            // BS_NOTIFY: the focus's coming and going, so that the focused button shows as default.
            const DWORD style = i == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            control = CreateWindowExW(0, L"BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | style, 0,
                                      0, 0, 0, panel_, id, instance_, nullptr);
            break;
        }
        case formlayout::Kind::edit:
            control = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                      0, 0, 0, 0, panel_, id, instance_, nullptr);
            break;
        }
        controls_[i] = control;
        if (*c.hint) {
            TOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = hwnd_;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            std::wstring hint = widen(c.hint);
            tool.lpszText = hint.data();
            SendMessageW(tooltip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    writing_ = false;
    // The label just before the degree box, which names it for assistive technology; the tab
    // order, of the controls that take the focus, stays that of the table.
    SetWindowPos(controls_[0], controls_[4], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    lastfocus_ = controls_[1];  // Button1, the first in tab order
    placecontrols();
}

void Win32Window::placecontrols()
{
    SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (std::size_t i = 0; i < formlayout::controls.size(); ++i) {
        const formlayout::Control& c = formlayout::controls[i];
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        int height = scaled(c.height);
        if (c.kind == formlayout::Kind::label) {
            // As designed 26 pixels high, which cuts the third line of the wrapped text: the label
            // keeps its place and width and grows to its text, still above Button5.
            HDC dc = GetDC(controls_[i]);
            HGDIOBJ old = SelectObject(dc, font_);
            RECT r{0, 0, scaled(c.width), 0};
            const std::wstring text = widen(c.text);
            DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
            SelectObject(dc, old);
            ReleaseDC(controls_[i], dc);
            height = std::max(height, static_cast<int>(r.bottom));
        }
        MoveWindow(controls_[i], scaled(c.left), scaled(c.top), scaled(c.width), height, TRUE);
    }
}

// The panel at the right edge, as tall as the client area; the drawing area is the rest.
void Win32Window::placepanel()
{
    RECT client;
    GetClientRect(hwnd_, &client);
    const int width = scaled(formlayout::panelwidth);
    if (panel_)
        MoveWindow(panel_, client.right - width, 0, width, client.bottom, TRUE);
    form_.resize(MulDiv(client.right, 96, dpi_), MulDiv(client.bottom, 96, dpi_));
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32Window::setdpi(int dpi)
{
    dpi_ = dpi;
    HFONT old = font_;
    font_ = formfont(dpi_);
    placecontrols();
    DeleteObject(old);
}

void Win32Window::show(int how)
{
    ShowWindow(hwnd_, how);
    UpdateWindow(hwnd_);
}

// Return on a focused button clicks it, as Space does; the dialog manager would send the
// window IDOK instead, since the window is no dialog.
bool Win32Window::presses(const MSG& msg) const
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN)
        return false;
    for (std::size_t i = 0; i < formlayout::controls.size(); ++i)
        if (formlayout::controls[i].kind == formlayout::Kind::button && controls_[i] == msg.hwnd)
            return true;
    return false;
}

int Win32Window::run()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (presses(msg)) {
            SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
            continue;
        }
        // Tab and Shift+Tab through the panel, Space on a button.
        if (IsDialogMessageW(hwnd_, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

HWND Win32Window::boxwindow(Box box) const
{
    const char* name = box == Box::Editorder ? "Editorder" : "editpoint";
    for (std::size_t i = 0; i < formlayout::controls.size(); ++i)
        if (std::string(formlayout::controls[i].name) == name)
            return controls_[i];
    return nullptr;
}

std::string Win32Window::text(Box box) const
{
    HWND edit = boxwindow(box);
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(GetWindowTextW(edit, wide.data(), static_cast<int>(wide.size()))));
    return narrow(wide);
}

void Win32Window::settext(Box box, const std::string& text)
{
    writing_ = true;
    SetWindowTextW(boxwindow(box), widen(text).c_str());
    writing_ = false;
}

// Painted at once, so that every move of a drag shows, not only the last before the queue empties.
void Win32Window::repaintarea(const Rect& area)
{
    // From the first screen pixel of the left or top picture pixel to past the last of the right
    // or bottom one, as paint() enlarges them: rounding would miss a column at 125 %.
    const auto first = [this](int p) {
        const long long n = static_cast<long long>(p) * dpi_;  // ceil(n / 96), of either sign
        return static_cast<int>(n >= 0 ? (n + 95) / 96 : -(-n / 96));
    };
    const RECT r{first(area.left), first(area.top), first(area.right + 1), first(area.bottom + 1)};
    InvalidateRect(hwnd_, &r, FALSE);
    UpdateWindow(hwnd_);
}

void Win32Window::releasecapture()
{
    if (!captured_)
        return;
    captured_ = false;
    releasing_ = true;
    ReleaseCapture();
    releasing_ = false;
}

void Win32Window::showerror(const std::string& caption, const std::string& text)
{
    MessageBoxW(hwnd_, widen(text).c_str(), widen(caption).c_str(), MB_ICONSTOP | MB_OK);
}

std::string Win32Window::executablepath() const
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return narrow(path);
}

// The picture, enlarged by the dpi's scale without blur, and white wherever it does not reach.
void Win32Window::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    const Canvas& surface = form_.canvas();
    const int w = surface.width();
    const int h = surface.height();
    if (w > 0 && h > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;  // top-down, as the picture's rows are
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const Pixel* pixels = surface.data();
        if (dpi_ != 96) {
            // Enlarged here, each screen pixel showing the picture's pixel that a click on it
            // reaches: StretchDIBits maps by its own rounding (Wine's missed it at 125 %).
            const int sw = scaled(w);
            const int sh = scaled(h);
            enlarged_.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
            std::vector<int> columns(static_cast<std::size_t>(sw));
            for (int x = 0; x < sw; ++x)
                columns[static_cast<std::size_t>(x)] = std::min(picturecoordinate(x), w - 1);
            for (int y = 0; y < sh; ++y) {
                const Pixel* row = pixels + static_cast<std::size_t>(std::min(picturecoordinate(y), h - 1)) * static_cast<std::size_t>(w);
                Pixel* out = enlarged_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sw);
                for (int x = 0; x < sw; ++x)
                    out[x] = row[columns[static_cast<std::size_t>(x)]];
            }
            info.bmiHeader.biWidth = sw;
            info.bmiHeader.biHeight = -sh;
            pixels = enlarged_.data();
        }
        const int sw = info.bmiHeader.biWidth;
        const int sh = -info.bmiHeader.biHeight;
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(sw), static_cast<DWORD>(sh), 0, 0, 0, static_cast<UINT>(sh), pixels,
                          &info, DIB_RGB_COLORS);
        ExcludeClipRect(dc, 0, 0, sw, sh);
    }
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd_, &ps);
}

void Win32Window::command(int id, int code, HWND control)
{
    const int i = id - firstid;
    if (i < 0 || i >= static_cast<int>(formlayout::controls.size()) || control != controls_[static_cast<std::size_t>(i)])
        return;
    const formlayout::Control& c = formlayout::controls[static_cast<std::size_t>(i)];
    if (c.kind == formlayout::Kind::button) {
        if (code == BN_CLICKED)
            form_.run(c.command);
        else if (code == BN_SETFOCUS || code == BN_KILLFOCUS)
            SendMessageW(control, BM_SETSTYLE, code == BN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    } else if (c.kind == formlayout::Kind::edit && code == EN_CHANGE && !writing_) {
        form_.run(c.command);
    }
}

// The picture's pixel whose enlarged square holds the position; left of or above the client
// area that is a negative pixel, as at 96 dpi.
int Win32Window::picturecoordinate(int client) const
{
    const long long scaledup = static_cast<long long>(client) * 96;
    const long long q = scaledup / dpi_;
    return static_cast<int>(q * dpi_ > scaledup ? q - 1 : q);
}

void Win32Window::mousedown(LPARAM lparam, bool captures)
{
    if (captures) {
        SetCapture(hwnd_);
        captured_ = true;
    }
    form_.mousedown(picturecoordinate(GET_X_LPARAM(lparam)), picturecoordinate(GET_Y_LPARAM(lparam)), captures);
}

void Win32Window::mouseup(LPARAM lparam, bool endscapture)
{
    if (endscapture)
        releasecapture();
    form_.mouseup(picturecoordinate(GET_X_LPARAM(lparam)), picturecoordinate(GET_Y_LPARAM(lparam)), endscapture);
}

LRESULT CALLBACK Win32Window::windowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return window ? window->onmessage(message, wparam, lparam) : DefWindowProcW(hwnd, message, wparam, lparam);
}

// The panel draws its bevel and passes its controls' notifications to the window.
LRESULT CALLBACK Win32Window::panelproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        return SendMessageW(GetParent(hwnd), message, wparam, lparam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        drawbevel(dc, r, MulDiv(formlayout::bevelwidth, windowdpi(hwnd), 96));
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, TRUE);  // the bevel follows the edges
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

LRESULT Win32Window::onmessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus))
                lastfocus_ = focus;
            return 0;
        }
        // A window that starts minimized is first activated at its first restore.
        if (HIWORD(wparam))
            return 0;
        form_.activate();
        if (lastfocus_) {
            SetFocus(lastfocus_);
            return 0;
        }
        break;
    case WM_SIZE:
        // A minimized window keeps its drawing area's size, and so its picture.
        if (wparam != SIZE_MINIMIZED)
            placepanel();
        return 0;
    case WM_DPICHANGED: {
        setdpi(HIWORD(wparam));
        const RECT* r = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER | SWP_NOACTIVATE);
        placepanel();
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT
    case WM_PAINT:
        paint();
        return 0;
    case WM_COMMAND:
        command(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        mousedown(lparam, true);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        mousedown(lparam, false);
        return 0;
    case WM_LBUTTONUP:
        mouseup(lparam, true);
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        mouseup(lparam, false);
        return 0;
    case WM_MOUSEMOVE:
        form_.mousemove(picturecoordinate(GET_X_LPARAM(lparam)), picturecoordinate(GET_Y_LPARAM(lparam)));
        return 0;
    case WM_CAPTURECHANGED:
        // Taken by another window, the capture is cancelled: a left release at (-1, -1).
        if (captured_ && !releasing_ && reinterpret_cast<HWND>(lparam) != hwnd_) {
            captured_ = false;
            form_.mouseup(-1, -1, true);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        HWND hwnd = hwnd_;
        hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}
