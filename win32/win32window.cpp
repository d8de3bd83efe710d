// The duties of every window, and how this one meets them:
// - The capture rule: done. A left press on the drawing area calls SetCapture until the left
//   release, so moves and the release arrive wherever the cursor is; right and middle presses
//   capture nothing, and their moves and releases come only over the drawing area. A capture
//   taken by another window is a release at (-1, -1); an error lets the capture go first. A left
//   press on the panel's face holds the mouse for the panel, as the system's controls do for
//   theirs, and a left release the drawing area had no press for is not the editor's.
// - The label fitting its text: done. A control that formlayout::growstotext grows to its
//   wrapped text, keeping its place and width.
// - The tab order and first focus: done. The controls are created in the table's order, which
//   is the dialog manager's tab order; the label naming a control is put just before it in the
//   z-order; formlayout::firstfocus has the focus at start, and the control that had the focus
//   has it again after a minimize and restore, or the error box.
// - Space and Return on a focused button: done. Space by the button itself, Return by the
//   message loop; the focused button shows as the default one.
// - The editor's own box writes raising no change event: done. EN_CHANGE is ignored while the
//   editor writes; the caret is left where the table says (formlayout::caretafterwrite).
// - The modal error box: done. MessageBox with a stop icon and OK, owned by the window, its text
//   shortened where it would not fit on the screen.
// - Every control in reach (beyond the duties): the window opens inside its monitor's work area,
//   and where the client area is shorter than the panel's design, the wheel over the panel and
//   the focus scroll the panel's controls into view.
// - Repainting only what changed: done. The event's changed rectangles are gathered into one
//   region, whose rectangles the window's DC paints once the event is over, enlarging only them;
//   WM_PAINT paints only the update region's rectangles (an expose, a resize).
// - The sound: done, through winmm's waveform output (waveplayer.h); the status message a static
//   control over the drawing area, which the area's painting leaves out (WS_CLIPCHILDREN).
// - The keyboard pointer: done. The drawing area is a tab stop after the panel's last control
//   (after the panel in the z-order); it asks the dialog manager for the arrows, Return, Escape
//   and Space, and gives the editor its keys. While it has the focus the pointer is painted over
//   the picture, never into it; with the system's high contrast on, thicker and in the system's
//   highlight colours, as the rest of the window keeps the picture's colours.
// - What a screen reader learns: done. MSAA reads the area's description and its children (the
//   points, then an alert saying the last announcement) from the editor, told by WinEvents as
//   they change; the announcement goes to UI Automation's notification too, where the system has it.
#include "win32window.h"

#include "errorboxtext.h"
#include "focusscroll.h"
#include "keypointerbars.h"
#include "keyrepeat.h"
#include "namedaccessible.h"
#include "statusstrip.h"
#include "uianotification.h"
#include "windowgeometry.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t windowclass[] = L"UniformBsplinesWindow";
constexpr wchar_t areaclass[] = L"UniformBsplinesArea";
constexpr wchar_t panelclass[] = L"UniformBsplinesPanel";
constexpr int firstid = 100;  // the controls' ids, in the order of formlayout::controls
constexpr int iconid = 1;     // the icon resource, app/uniform-bsplines.rc
static_assert(formlayout::controls[formlayout::defaultbutton].kind == formlayout::Kind::button,
              "BS_DEFPUSHBUTTON is a button's style");
static_assert(formlayout::takesfocus(formlayout::controls[formlayout::firstfocus]), "the first focus takes the focus");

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

PixelMapping mappingat(int dpi) { return PixelMapping(dpi / 96.0); }

#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

// The virtual keys, as the editor names them.
std::optional<Key> editorkey(WPARAM key)
{
    static constexpr std::pair<WPARAM, Key> keys[] = {
        {VK_LEFT, Key::left},     {VK_RIGHT, Key::right},     {VK_UP, Key::up},       {VK_DOWN, Key::down},
        {VK_RETURN, Key::enter},  {VK_SPACE, Key::space},     {VK_ESCAPE, Key::escape}, {VK_PRIOR, Key::pageup},
        {VK_NEXT, Key::pagedown}, {VK_HOME, Key::home},       {VK_END, Key::end},         {'H', Key::listen},
    };
    for (auto [vk, k] : keys)
        if (vk == key)
            return k;
    return std::nullopt;
}

// With the system's high contrast on, the pointer in the highlight colours the user chose, each
// bar thicker: the white rim in the highlight's text colour, the black core in the highlight.
bool highcontrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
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
// pictures are the panel's design, and at the larger sizes it has), else the first TrueType face
// of its fallbacks, which grows with every dpi.
HFONT formfont(int dpi)
{
    const int em = MulDiv(formlayout::fontpoints, dpi, 72);
    const std::wstring designed = widen(formlayout::fontname);
    HDC screen = GetDC(nullptr);
    const bool bitmap = hasface(screen, designed, RASTER_FONTTYPE, em);
    std::wstring outline = widen(std::end(formlayout::fontfallbacks)[-1]);
    for (const char* face : formlayout::fontfallbacks)
        if (hasface(screen, widen(face), TRUETYPE_FONTTYPE, 0)) {
            outline = widen(face);
            break;
        }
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
    registerclasses();
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const SIZE designed = outersize(formlayout::clientwidth, formlayout::clientheight, style, 96);
    hwnd_ = CreateWindowExW(0, windowclass, widen(formlayout::caption).c_str(), style, formlayout::left, formlayout::top,
                            designed.cx, designed.cy, nullptr, nullptr, instance, this);
    // The monitor's dpi is known only once the window is on it.
    dpi_ = windowdpi(hwnd_);
    mapping_ = mappingat(dpi_);
    if (dpi_ != 96) {
        const SIZE outer = outersize(mapping_.devicelength(formlayout::clientwidth),
                                     mapping_.devicelength(formlayout::clientheight), style, dpi_);
        SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    fitworkarea();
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
    if (statusbrush_)
        DeleteObject(statusbrush_);
    DeleteObject(changed_);
    DeleteObject(piece_);
}

void Win32Window::registerclasses() const
{
    WNDCLASSEXW window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = dispatch<&Win32Window::hwnd_, &Win32Window::onmessage>;
    window.hInstance = instance_;
    window.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(iconid), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    window.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(iconid), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    window.lpszClassName = windowclass;
    RegisterClassExW(&window);

    WNDCLASSEXW area{};
    area.cbSize = sizeof area;
    area.style = CS_DBLCLKS;
    area.lpfnWndProc = dispatch<&Win32Window::area_, &Win32Window::onareamessage>;
    area.hInstance = instance_;
    area.hCursor = window.hCursor;
    area.lpszClassName = areaclass;
    RegisterClassExW(&area);

    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = panelproc;
    panel.hInstance = instance_;
    panel.hCursor = window.hCursor;
    panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panel.lpszClassName = panelclass;
    RegisterClassExW(&panel);
}

void Win32Window::createcontrols()
{
    area_ = CreateWindowExW(0, areaclass, widen(formlayout::areaname).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd_, nullptr, instance_, this);
    panel_ = CreateWindowExW(WS_EX_CONTROLPARENT, panelclass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                             hwnd_, nullptr, instance_, this);
    // The dialog manager tabs in the z-order: the area is the stop after the panel's last control.
    SetWindowPos(area_, panel_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
    writing_ = true;  // the start texts raise no change
    for (std::size_t i = 0; i < formlayout::controlcount; ++i) {
        controls_[i] = createcontrol(i);
        addhint(controls_[i], formlayout::controls[i].hint);
    }
    writing_ = false;
    placecaptions();
    lastfocus_ = controls_[formlayout::firstfocus];
    placecontrols();
}

HWND Win32Window::createcontrol(std::size_t index)
{
    const formlayout::Control& c = formlayout::controls[index];
    const std::wstring text = widen(c.text);
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstid + index));
    switch (c.kind) {
    case formlayout::Kind::label:
        return CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, panel_, id, instance_,
                               nullptr);
    case formlayout::Kind::button: {
        // BS_NOTIFY: the focus's coming and going, so that the focused button shows as default.
        const DWORD style = index == formlayout::defaultbutton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        return CreateWindowExW(0, L"BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | style, 0, 0, 0,
                               0, panel_, id, instance_, nullptr);
    }
    case formlayout::Kind::edit: {
        HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, panel_, id, instance_,
                                   nullptr);
        SetWindowSubclass(box, boxproc, 0, index);
        return box;
    }
    }
    return nullptr;
}

void Win32Window::addhint(HWND control, const char* hint)
{
    if (!*hint)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    std::wstring text = widen(hint);
    tool.lpszText = text.data();
    SendMessageW(tooltip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
}

// Each label just before the control it names, which names it for assistive technology; the tab
// order, of the controls that take the focus, stays that of the table.
void Win32Window::placecaptions()
{
    for (const formlayout::Caption& c : formlayout::captions) {
        HWND before = GetWindow(controls_[c.names], GW_HWNDPREV);
        if (before != controls_[c.label])
            SetWindowPos(controls_[c.label], before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Win32Window::placecontrols()
{
    SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (std::size_t i = 0; i < formlayout::controlcount; ++i) {
        const formlayout::Control& c = formlayout::controls[i];
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        const int width = mapping_.devicelength(c.width);
        int height = mapping_.devicelength(c.height);
        if (formlayout::growstotext(c)) {
            HDC dc = GetDC(controls_[i]);
            HGDIOBJ old = SelectObject(dc, font_);
            RECT r{0, 0, width, 0};
            DrawTextW(dc, widen(c.text).c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
            SelectObject(dc, old);
            ReleaseDC(controls_[i], dc);
            height = std::max(height, static_cast<int>(r.bottom));
        }
        MoveWindow(controls_[i], mapping_.devicelength(c.left), mapping_.devicelength(c.top) - panelscroll_, width, height,
                   TRUE);
    }
}

// The panel at the right edge, as tall as the client area; the drawing area is the rest, holding
// the whole picture pixels that fit.
void Win32Window::placepanel()
{
    RECT client;
    GetClientRect(hwnd_, &client);
    const WindowGeometry g = windowgeometry(client.right, client.bottom, mapping_);
    MoveWindow(panel_, g.panel.left, g.panel.top, g.panel.right - g.panel.left, g.panel.bottom - g.panel.top, TRUE);
    scrollpanel(panelscroll_);  // a taller panel needs less of its scroll, or none
    MoveWindow(area_, g.area.left, g.area.top, g.area.right - g.area.left, g.area.bottom - g.area.top, FALSE);
    form_.resize(g.picturewidth, g.pictureheight);
    InvalidateRect(area_, nullptr, FALSE);
    SetRectRgn(changed_, 0, 0, 0, 0);  // WM_PAINT paints the whole area
    placestatus();
}

// A static control in the area: without SS_NOTIFY it lets the clicks through to the area.
void Win32Window::showstatus(const std::string& text)
{
    if (!status_) {
        status_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_BORDER | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0,
                                  0, 0, 0, area_, nullptr, instance_, nullptr);
        statusbrush_ = CreateSolidBrush(statusstrip::background);
    }
    SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SetWindowTextW(status_, widen(text).c_str());
    placestatus();
    ShowWindow(status_, text.empty() ? SW_HIDE : SW_SHOWNA);
}

void Win32Window::placestatus()
{
    if (!status_)
        return;
    wchar_t text[256];
    const int length = GetWindowTextW(status_, text, 256);
    HDC dc = GetDC(status_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, length, &extent);
    SelectObject(dc, old);
    ReleaseDC(status_, dc);
    const int padding = MulDiv(statusstrip::padding, dpi_, 96), margin = MulDiv(statusstrip::margin, dpi_, 96);
    RECT area;
    GetClientRect(area_, &area);
    const int width = extent.cx + 2 * padding + 2, height = extent.cy + 2 * padding + 2;
    MoveWindow(status_, margin, area.bottom - margin - height, width, height, TRUE);
}

// The window inside its monitor's work area: at a large scale the designed frame may be larger
// than the screen, and its caption and close box would lie off it. The panel then scrolls.
void Win32Window::fitworkarea()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT r;
    GetWindowRect(hwnd_, &r);
    const int w = std::min(r.right - r.left, work.right - work.left);
    const int h = std::min(r.bottom - r.top, work.bottom - work.top);
    const int x = std::clamp(static_cast<int>(r.left), static_cast<int>(work.left), static_cast<int>(work.right) - w);
    const int y = std::clamp(static_cast<int>(r.top), static_cast<int>(work.top), static_cast<int>(work.bottom) - h);
    if (x != r.left || y != r.top || w != r.right - r.left || h != r.bottom - r.top)
        SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The panel's controls moved up by the offset, as far as the panel's designed height reaches
// below its client area: where the client area is shorter than the design at the window's scale,
// the wheel over the panel and the focus bring every control into view, as the page's panel
// scrolls.
void Win32Window::scrollpanel(int offset)
{
    RECT r;
    GetClientRect(panel_, &r);
    const int most = std::max(0, mapping_.devicelength(formlayout::clientheight) - static_cast<int>(r.bottom));
    offset = std::clamp(offset, 0, most);
    if (offset == panelscroll_)
        return;
    panelscroll_ = offset;
    placecontrols();
    InvalidateRect(panel_, nullptr, TRUE);
}

// The panel scrolled so that the control, which has just taken the focus, is in view, as the
// page's panel scrolls (focusscroll).
void Win32Window::scrolltoshow(HWND control)
{
    RECT panel, r;
    GetClientRect(panel_, &panel);
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, panel_, reinterpret_cast<POINT*>(&r), 2);
    scrollpanel(focusscroll(panelscroll_, panel.bottom, r.top, r.bottom));
}

void Win32Window::setdpi(int dpi)
{
    dpi_ = dpi;
    mapping_ = mappingat(dpi_);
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
    for (std::size_t i = 0; i < formlayout::controlcount; ++i)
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
    HWND edit = boxwindow(box);
    SetWindowTextW(edit, widen(text).c_str());
    // The system's edit control puts the caret there itself; said, so that the rule is the table's.
    SendMessageW(edit, EM_SETSEL, formlayout::caretafterwrite, formlayout::caretafterwrite);
    writing_ = false;
}

// Only gathered here: the event's rectangles are painted together once the editor has them all.
// A region of the process's own, not the update region: Wine asks its server for every
// InvalidateRect, which cost most of a drag's move.
void Win32Window::repaintarea(const Rect& area) { repaintdevice(mapping_.devicerect(area)); }

void Win32Window::repaintdevice(const Rect& d)
{
    if (d.empty())
        return;
    SetRectRgn(piece_, d.left, d.top, d.right, d.bottom);
    CombineRgn(changed_, changed_, piece_, RGN_OR);
}

void Win32Window::announce(const std::string& sentence)
{
    accessiblechanged();
    announcement_ = sentence;
    const auto child = static_cast<LONG>(form_.pointitems().size() + 1);  // the alert, after the points
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, area_, OBJID_CLIENT, child);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, area_, OBJID_CLIENT, child);
    uianotify(area_, widen(sentence));
}

// The pointer repainted where it was and is; MSAA told of each point that moved, of the list
// when it grew or shrank, and of the description.
void Win32Window::accessiblechanged()
{
    const Rect now = pointerbounds();
    if (now != pointershown_) {
        repaintdevice(pointershown_);
        repaintdevice(now);
        pointershown_ = now;
    }
    // Where no client hooks these events a drag's moves make no strings; clients read the
    // editor's words themselves when they ask (children(), description()).
    if (!IsWinEventHookInstalled(EVENT_OBJECT_NAMECHANGE) && !IsWinEventHookInstalled(EVENT_OBJECT_DESCRIPTIONCHANGE) &&
        !IsWinEventHookInstalled(EVENT_OBJECT_REORDER))
        return;
    std::vector<std::string> points = form_.pointitems();
    const std::size_t kept = std::min(points.size(), points_.size());
    for (std::size_t i = 0; i < kept; ++i)
        if (points[i] != points_[i])
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, area_, OBJID_CLIENT, static_cast<LONG>(i + 1));
    const bool reordered = points.size() != points_.size();
    points_ = std::move(points);
    if (reordered)
        NotifyWinEvent(EVENT_OBJECT_REORDER, area_, OBJID_CLIENT, CHILDID_SELF);
    std::string description = form_.areadescription();
    if (description != description_) {
        description_ = std::move(description);
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, area_, OBJID_CLIENT, CHILDID_SELF);
    }
}

std::vector<AccessibleSource::Child> Win32Window::children() const
{
    std::vector<Child> children;
    for (const std::string& item : form_.pointitems())
        children.push_back({item, ROLE_SYSTEM_LISTITEM});
    children.push_back({announcement_, ROLE_SYSTEM_ALERT});
    return children;
}

// Each key the editor takes, its repeats only where they act again.
bool Win32Window::keydown(WPARAM key, LPARAM flags)
{
    const std::optional<Key> k = editorkey(key);
    const bool repeated = (flags & (1 << 30)) != 0;
    if (!k)
        form_.otherkey();
    if (!k || (repeated && !repeatswhenheld(*k)) || !form_.key(*k, GetKeyState(VK_SHIFT) < 0))
        return false;
    shown();
    return true;
}

void Win32Window::focusarea(bool focused)
{
    if (focused)
        lastfocus_ = area_;
    form_.focusarea(focused);
    shown();
}

// Painted at once through the window's DC, so that every move of a drag shows, not only the last
// before the queue empties, and with no WM_PAINT to wait for.
void Win32Window::shown()
{
    RECT box;
    if (GetRgnBox(changed_, &box) == NULLREGION)
        return;
    HDC dc = GetDC(area_);
    paintregion(dc, changed_);
    ReleaseDC(area_, dc);
    SetRectRgn(changed_, 0, 0, 0, 0);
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

// The text shortened to half the monitor's work area, inside which the system's box, its icon and
// its caption fit.
void Win32Window::showerror(const std::string& caption, const std::string& text)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
    shown();  // the event's picture behind the box
    HDC dc = GetDC(hwnd_);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring shown = errorboxtext(dc, widen(text), (monitor.rcWork.right - monitor.rcWork.left) / 2,
                                            (monitor.rcWork.bottom - monitor.rcWork.top) / 2);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(hwnd_, dc);
    MessageBoxW(hwnd_, shown.c_str(), widen(caption).c_str(), MB_ICONSTOP | MB_OK);
}

std::string Win32Window::executablepath() const
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return narrow(path);
}

// The update region; changes not yet shown that it covers are shown by it.
void Win32Window::paint()
{
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(area_, update, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(area_, &ps);
    paintregion(dc, update);
    EndPaint(area_, &ps);
    CombineRgn(changed_, changed_, update, RGN_DIFF);
    DeleteObject(update);
}

// Each rectangle of the region on its own: they do not overlap, so no pixel is written twice.
void Win32Window::paintregion(HDC dc, HRGN region)
{
    rects_.resize(GetRegionData(region, 0, nullptr));
    auto* data = reinterpret_cast<RGNDATA*>(rects_.data());
    if (rects_.empty() || !GetRegionData(region, static_cast<DWORD>(rects_.size()), data))
        return;
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        paintrect(dc, rects[i]);
    paintpointer(dc, region);
}

Rect Win32Window::pointerbounds() const
{
    const std::optional<TPoint> at = form_.keypointer();
    return at ? keypointershape::devicebounds(*at, mapping_, highcontrast() ? keypointershape::morecontrast : 0) : Rect{};
}

// Over the picture just painted, its pixels left as the editor drew them.
void Win32Window::paintpointer(HDC dc, HRGN region)
{
    const std::optional<TPoint> at = form_.keypointer();
    if (!at)
        return;
    const bool contrast = highcontrast();
    SelectClipRgn(dc, region);
    for (const keypointershape::DeviceBar& b :
         keypointershape::devicebars(*at, mapping_, contrast ? keypointershape::morecontrast : 0)) {
        const COLORREF colour =
            !contrast ? b.color : GetSysColor(b.color == clWhite ? COLOR_HIGHLIGHTTEXT : COLOR_HIGHLIGHT);
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT r{b.rect.left, b.rect.top, b.rect.right, b.rect.bottom};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    SelectClipRgn(dc, nullptr);
}

// The device pixels of the rectangle, each the picture pixel whose block holds it or white.
void Win32Window::paintrect(HDC dc, const RECT& device)
{
    const int w = device.right - device.left;
    const int h = device.bottom - device.top;
    if (w <= 0 || h <= 0)
        return;
    painted_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const Canvas& surface = form_.canvas();
    mapping_.paint(surface.data(), surface.width(), surface.height(), {device.left, device.top, device.right, device.bottom},
                   painted_.data(), w);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down, as the picture's rows are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, device.left, device.top, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                      static_cast<UINT>(h), painted_.data(), &info, DIB_RGB_COLORS);
}

void Win32Window::command(int id, int code, HWND control)
{
    const int i = id - firstid;
    if (i < 0 || i >= static_cast<int>(formlayout::controlcount) || control != controls_[static_cast<std::size_t>(i)])
        return;
    const formlayout::Control& c = formlayout::controls[static_cast<std::size_t>(i)];
    if (code == BN_SETFOCUS || code == EN_SETFOCUS) {
        lastfocus_ = control;  // BN_SETFOCUS and EN_SETFOCUS are the same code
        scrolltoshow(control);
    }
    if (c.kind == formlayout::Kind::button) {
        if (code == BN_CLICKED)
            form_.run(c.command);
        else if (code == BN_SETFOCUS || code == BN_KILLFOCUS)
            SendMessageW(control, BM_SETSTYLE, code == BN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    } else if (c.kind == formlayout::Kind::edit && code == EN_CHANGE && !writing_) {
        form_.run(c.command);
    }
    shown();
}

void Win32Window::mousedown(LPARAM lparam, bool captures)
{
    if (captures) {
        SetCapture(area_);
        captured_ = true;
    }
    form_.mousedown(mapping_.picture(GET_X_LPARAM(lparam)), mapping_.picture(GET_Y_LPARAM(lparam)), captures);
    shown();
}

void Win32Window::mouseup(LPARAM lparam, bool endscapture)
{
    if (endscapture)
        releasecapture();
    form_.mouseup(mapping_.picture(GET_X_LPARAM(lparam)), mapping_.picture(GET_Y_LPARAM(lparam)), endscapture);
    shown();
}

void Win32Window::mousemove(LPARAM lparam)
{
    form_.mousemove(mapping_.picture(GET_X_LPARAM(lparam)), mapping_.picture(GET_Y_LPARAM(lparam)));
    shown();
}

// The first activation starts the editor; each gives the focus back to the control that had it,
// which a minimize or the error box took away. Whether the message is answered here.
bool Win32Window::activated(WPARAM wparam)
{
    if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && (IsChild(panel_, focus) || focus == area_))
            lastfocus_ = focus;
        return true;
    }
    // A window that starts minimized is first activated at its first restore.
    if (HIWORD(wparam))
        return true;
    form_.activate();
    accessiblechanged();  // the start-up reset tells the window nothing itself
    shown();
    if (!lastfocus_)
        return false;
    SetFocus(lastfocus_);
    return true;
}

// The window object behind a window of one of its classes: known from the creation on, and no
// more from the last message, so that no message reaches a window object that is gone.
template <HWND Win32Window::*handle, LRESULT (Win32Window::*on)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Win32Window::dispatch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        window->*handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window && message == WM_NCDESTROY) {
        window->*handle = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    } else if (window) {
        return (window->*on)(message, wparam, lparam);
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The panel draws its bevel and passes its controls' notifications to the window. A left press
// on its face holds the mouse until the left release, as the designed panel's does, so that the
// release never reaches the drawing area.
LRESULT CALLBACK Win32Window::panelproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        return SendMessageW(GetParent(hwnd), message, wparam, lparam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        drawbevel(dc, r, mappingat(windowdpi(hwnd)).devicelength(formlayout::bevelwidth));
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

// A box says the name the window description gives it: the system would say its text.
LRESULT CALLBACK Win32Window::boxproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR index)
{
    if (message == WM_GETOBJECT)
        if (const LRESULT named = namedaccessible(hwnd, wparam, lparam, formlayout::accessiblename(index), ""))
            return named;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, boxproc, 0);
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

LRESULT Win32Window::onareamessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        leftdown_ = true;
        mousedown(lparam, true);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        mousedown(lparam, false);
        return 0;
    case WM_LBUTTONUP:
        // Only the release of the area's own press: one without it belongs to a press elsewhere
        // that held the mouse no more, or whose capture was taken and already released here.
        if (std::exchange(leftdown_, false))
            mouseup(lparam, true);
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        mouseup(lparam, false);
        return 0;
    case WM_MOUSEMOVE:
        mousemove(lparam);
        return 0;
    case WM_CAPTURECHANGED:
        // Taken by another window, the capture is cancelled: a left release at (-1, -1).
        if (captured_ && !releasing_ && reinterpret_cast<HWND>(lparam) != area_) {
            captured_ = false;
            leftdown_ = false;
            form_.mouseup(-1, -1, true);
            shown();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wparam), statusstrip::text);
        SetBkColor(reinterpret_cast<HDC>(wparam), statusstrip::background);
        return reinterpret_cast<LRESULT>(statusbrush_);
    case WM_GETOBJECT:
        if (const LRESULT named = namedaccessible(area_, wparam, lparam, formlayout::areaname,
                                                  static_cast<const AccessibleSource&>(*this)))
            return named;
        break;
    case WM_GETDLGCODE: {
        // The arrows, and Return, Escape and Space, which the dialog manager would take for its
        // buttons; Tab stays its own.
        const auto* msg = reinterpret_cast<const MSG*>(lparam);
        const bool wanted = msg && msg->message == WM_KEYDOWN &&
                            (wparam == VK_RETURN || wparam == VK_ESCAPE || wparam == VK_SPACE);
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (wanted ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
        if (keydown(wparam, lparam))
            return 0;
        break;
    case WM_SETFOCUS:
        focusarea(true);
        return 0;
    case WM_KILLFOCUS:
        focusarea(false);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(area_, message, wparam, lparam);
}

LRESULT Win32Window::onmessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (activated(wparam))
            return 0;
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
        return 1;  // the drawing area and the panel cover the client area
    case WM_MOUSEWHEEL: {
        // Over the panel, from whichever control has the focus: the panel scrolls, by two of its
        // designed rows of buttons a notch.
        const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        RECT panel;
        GetWindowRect(panel_, &panel);
        if (PtInRect(&panel, at))
            scrollpanel(panelscroll_ - GET_WHEEL_DELTA_WPARAM(wparam) * mapping_.devicelength(48) / WHEEL_DELTA);
        return 0;
    }
    case WM_COMMAND:
        command(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}
