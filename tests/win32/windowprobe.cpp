// The Windows program as assistive technology and a user's other programs meet it, from a
// process of its own: the names it says through the accessibility interface (oleacc), the focus
// after a minimize and restore and after the error box, the error box on the screen whatever
// the length of its text, and the drawing area reached and used by real keys (SendInput), read
// back through MSAA (its description, its children) with the WinEvents it raised counted. The
// controls are found by their ids, 100 on in the table's order.
//
// With --reach, every control reached and clicked instead, where the window is larger than the
// screen at the dpi the prefix gives (real input, SendInput).
//
// Usage: windowprobe.exe [--reach] PROGRAM.exe; prints a line a check and "N passed, N failed".
#include "errorboxof.h"
#include "formlayout.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    std::fflush(stdout);
    (ok ? passed : failed)++;
}

std::string narrow(const wchar_t* wide)
{
    if (!wide)
        return "(none)";
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

std::wstring windowtext(HWND hwnd)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The share of a processor that each runnable task gets now: processors / runnable tasks while
// more are runnable than there are processors, from the fourth field of the host's /proc/loadavg
// (on Wine's drive Z:); 1 where that cannot be read.
double processorshare()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const double processors = system.dwNumberOfProcessors > 0 ? system.dwNumberOfProcessors : 1;
    std::FILE* loadavg = std::fopen("Z:\\proc\\loadavg", "r");
    if (!loadavg)
        return 1;
    double averages[3];
    unsigned running = 0, total = 0;
    const int read =
        std::fscanf(loadavg, "%lf %lf %lf %u/%u", &averages[0], &averages[1], &averages[2], &running, &total);
    std::fclose(loadavg);
    return read == 5 && running > processors ? processors / running : 1;
}

// Polls until the condition holds or the milliseconds of an idle machine's time pass, times
// TEST_TIME_SCALE: each 50 ms counts at the share of a processor that the load gives then, as in
// scripts/loadclock.sh, so that a loaded machine makes the wait longer, not failed.
template <class Condition>
bool waitfor(Condition condition, double milliseconds = 5000)
{
    const char* scale = std::getenv("TEST_TIME_SCALE");
    const double factor = scale && std::atof(scale) > 0 ? std::atof(scale) : 1;
    double spent = 0;  // milliseconds of the idle machine's time
    ULONGLONG last = GetTickCount64();
    while (spent < milliseconds * factor) {
        if (condition())
            return true;
        // The WinEvents come as messages to this thread: they are delivered while it waits.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        const ULONGLONG now = GetTickCount64();
        spent += static_cast<double>(now - last) * processorshare();
        last = now;
    }
    return condition();
}

IAccessible* accessibleof(HWND hwnd)
{
    IAccessible* object = nullptr;
    return SUCCEEDED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&object)))
               ? object
               : nullptr;
}

VARIANT childid(LONG id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string nameof(IAccessible* object, LONG id)
{
    BSTR said = nullptr;
    object->get_accName(childid(id), &said);
    std::string name = said ? narrow(said) : "";
    SysFreeString(said);
    return name;
}

std::string descriptionof(IAccessible* object)
{
    BSTR said = nullptr;
    object->get_accDescription(childid(CHILDID_SELF), &said);
    std::string description = said ? narrow(said) : "";
    SysFreeString(said);
    return description;
}

LONG roleof(IAccessible* object, LONG id)
{
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(childid(id), &role);
    return role.vt == VT_I4 ? role.lVal : 0;
}

LONG childcount(IAccessible* object)
{
    LONG count = -1;
    object->get_accChildCount(&count);
    return count;
}

// What assistive technology hears for the window's client: its name and description (any, where
// none is given).
void hears(HWND hwnd, const char* name, const char* description, const std::string& what)
{
    IAccessible* object = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object));
    if (FAILED(found) || !object) {
        char code[32];
        std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(found));
        check(false, what + ": no accessible object (" + code + ")");
        return;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR said = nullptr;
    object->get_accName(self, &said);
    check(narrow(said) == name, what + " is named '" + name + "' (said '" + narrow(said) + "')");
    SysFreeString(said);
    if (description) {
        said = nullptr;
        object->get_accDescription(self, &said);
        const std::string told = narrow(said);
        check(*description ? told == description : said && !told.empty(),
              what + " is described" + (*description ? " as the table says" : "") + " (said '" + told + "')");
        SysFreeString(said);
    }
    object->Release();
}

HWND focusof(DWORD thread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// The longest text of the box's children, which is its message.
std::wstring boxtext(HWND box)
{
    std::wstring longest;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring text = windowtext(child);
        if (text.size() > longest.size())
            longest = text;
    }
    return longest;
}

void setclipboard(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// A text pasted over the box's whole text, as a user pastes it: the error box it raises is on
// the screen, shows the text as the check expects, and leaves the focus on the box once closed.
template <class Expected>
void pasteerror(HWND window, HWND box, DWORD thread, const std::wstring& pasted, Expected expected,
                const std::string& what)
{
    setclipboard(pasted);
    PostMessageW(box, EM_SETSEL, 0, -1);
    PostMessageW(box, pasted.empty() ? WM_CLEAR : WM_PASTE, 0, 0);
    HWND shown = nullptr;
    check(waitfor([&] { return (shown = errorboxof(window)) != nullptr; }), what + ": the error box shows");
    if (!shown)
        return;
    RECT r;
    GetWindowRect(shown, &r);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(shown, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& m = monitor.rcMonitor;
    char size[160];
    std::snprintf(size, sizeof size, " (%ld,%ld)-(%ld,%ld) on (%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom, m.left,
                  m.top, m.right, m.bottom);
    check(r.left >= m.left && r.top >= m.top && r.right <= m.right && r.bottom <= m.bottom,
          what + ": the error box is on the screen" + size);
    const std::wstring text = boxtext(shown);
    check(expected(text), what + ": the box says '" + narrow(text.substr(0, 60).c_str()) + "'" +
                              (text.size() > 60 ? "... (" + std::to_string(text.size()) + " characters)" : ""));
    PostMessageW(shown, WM_COMMAND, IDOK, 0);
    check(waitfor([&] { return !errorboxof(window); }), what + ": OK closes the error box");
    check(waitfor([&] { return focusof(thread) == box; }), what + ": the focus is back on the point box");
}

// The WinEvents the drawing area's client raised, by event and child.
std::map<std::pair<DWORD, LONG>, int> areaevents;
HWND watchedarea = nullptr;

void CALLBACK counted(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (hwnd == watchedarea && object == OBJID_CLIENT)
        ++areaevents[{event, child}];
}

int eventcount(DWORD event, LONG child = -1)
{
    int n = 0;
    for (const auto& [key, count] : areaevents)
        if (key.first == event && (child < 0 || key.second == child))
            n += count;
    return n;
}

// Keys as a keyboard types them, to the window in the foreground; with Shift held where asked.
void type(std::initializer_list<std::pair<WORD, bool>> keys)
{
    for (auto [key, shift] : keys) {
        std::vector<INPUT> inputs;
        const auto add = [&inputs](WORD vk, bool up) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = vk;
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(input);
        };
        if (shift)
            add(VK_SHIFT, false);
        add(key, false);
        add(key, true);
        if (shift)
            add(VK_SHIFT, true);
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        waitfor([] { return false; }, 60);
    }
}

// Tab from the first focus onto the drawing area, four points placed with Return, and one of them
// dragged with Space and the arrows: what MSAA reads and hears of the area.
void keyboard(HWND window, HWND area, DWORD thread, DWORD process, HWND first, HWND last)
{
    watchedarea = area;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, 0x8019 /* EVENT_OBJECT_LIVEREGIONCHANGED */, nullptr,
                                         counted, process, 0, WINEVENT_OUTOFCONTEXT);
    check(hook != nullptr, "a WinEvent hook on the program");
    SetForegroundWindow(window);
    PostMessageW(first, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(first, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    check(waitfor([&] { return focusof(thread) == first; }), "a click gives the first control the focus");
    HWND before = nullptr;
    int tabs = 0;
    while (tabs < 12 && focusof(thread) != area) {
        before = focusof(thread);
        type({{VK_TAB, false}});
        ++tabs;
        waitfor([&] { return focusof(thread) != before; }, 2000);
    }
    check(focusof(thread) == area, "Tab reaches the drawing area, after " + std::to_string(tabs) + " presses");
    check(before == last, "the drawing area is the stop after the panel's last control");
    check(waitfor([&] { return eventcount(EVENT_OBJECT_FOCUS) > 0; }), "its focus is told");

    IAccessible* object = accessibleof(area);
    check(object != nullptr, "the drawing area has an accessible object");
    if (!object)
        return;
    const std::string start = descriptionof(object);
    type({{VK_RETURN, false}});
    for (WORD arrow : {VK_RIGHT, VK_DOWN, VK_LEFT})
        type({{arrow, true}, {arrow, true}, {arrow, true}, {VK_RETURN, false}});
    check(waitfor([&] { return childcount(object) == 5; }),
          "four points and the alert are the area's children (" + std::to_string(childcount(object)) + ")");
    std::vector<std::string> names;
    bool items = true;
    for (LONG i = 1; i <= 4; ++i) {
        names.push_back(nameof(object, i));
        items = items && roleof(object, i) == ROLE_SYSTEM_LISTITEM && names.back().find("Point") != std::string::npos;
    }
    check(items, "each point a list item: '" + names[0] + "', '" + names[3] + "'");
    check(roleof(object, 5) == ROLE_SYSTEM_ALERT && !nameof(object, 5).empty(),
          "the last child is the alert saying the last announcement: '" + nameof(object, 5) + "'");
    check(descriptionof(object) != start, "the description changed with the points: '" + descriptionof(object) + "'");
    check(eventcount(EVENT_OBJECT_REORDER) >= 4,
          "the list's growth told at each point (" + std::to_string(eventcount(EVENT_OBJECT_REORDER)) + ")");
    check(eventcount(EVENT_OBJECT_DESCRIPTIONCHANGE) >= 4,
          "the description's change told (" + std::to_string(eventcount(EVENT_OBJECT_DESCRIPTIONCHANGE)) + ")");
    check(eventcount(0x8019) >= 4 && eventcount(EVENT_OBJECT_NAMECHANGE, 5) >= 1,
          "each announcement told as the alert's live change (" + std::to_string(eventcount(0x8019)) + ")");

    const int renamed = eventcount(EVENT_OBJECT_NAMECHANGE, 1);
    type({{VK_HOME, false}, {VK_SPACE, false}, {VK_RIGHT, true}, {VK_RIGHT, true}, {VK_SPACE, false}});
    check(waitfor([&] { return nameof(object, 1) != names[0]; }),
          "the dragged point's item says its new place: '" + nameof(object, 1) + "' (was '" + names[0] + "')");
    check(eventcount(EVENT_OBJECT_NAMECHANGE, 1) > renamed, "the item's new name is told");
    object->Release();
    UnhookWinEvent(hook);
}

// The names, the focus after a minimize and restore and after the error box, and the error box
// on the screen.
void probe(HWND window, HWND, HWND area, DWORD thread, const std::function<HWND(std::size_t)>& control)
{
    hears(area, formlayout::areaname, "", "the drawing area");
    for (std::size_t i = 0; i < formlayout::controlcount; ++i)
        if (formlayout::takesfocus(formlayout::controls[i]))
            hears(control(i), formlayout::accessiblename(i), nullptr, std::string("control ") + formlayout::controls[i].name);

    check(waitfor([&] { return focusof(thread) == control(formlayout::firstfocus); }), "the first focus is the table's");
    HWND box = control(formlayout::control(Box::editpoint));
    PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    check(waitfor([&] { return focusof(thread) == box; }), "a click gives the point box the focus");
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    check(waitfor([&] { return IsIconic(window) != FALSE; }), "the window minimizes");
    PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    check(waitfor([&] { return !IsIconic(window); }), "the window restores");
    check(waitfor([&] { return focusof(thread) == box; }), "after the restore the focus is back on the point box");

    pasteerror(window, box, thread, L"", [](const std::wstring& t) { return t == L"'' is not a valid integer value."; },
               "an empty point box");
    const std::wstring longtext(10000, L'x');
    pasteerror(window, box, thread, longtext,
               [](const std::wstring& t) {
                   return t.size() < 10000 && t.rfind(L"'xxxx", 0) == 0 && t.find(L'\u2026') != std::wstring::npos;
               },
               "10,000 characters in the point box");
}

// Real input, as the system queues a user's: the pointer to a screen pixel, a button, the wheel,
// a key.
void pointat(POINT p)
{
    SetCursorPos(p.x, p.y);
    Sleep(50);
}
void send(DWORD mouse, DWORD data = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = mouse;
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof input);
    Sleep(50);
}
void key(WORD vk)
{
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
    Sleep(50);
}

RECT screenrect(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}
// The panel's visible part on the screen.
RECT visible(HWND panel)
{
    RECT r;
    GetClientRect(panel, &r);
    MapWindowPoints(panel, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
bool inside(const RECT& r, const RECT& within)
{
    return r.left >= within.left && r.top >= within.top && r.right <= within.right && r.bottom <= within.bottom;
}
POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
std::string describe(const RECT& r)
{
    char s[80];
    std::snprintf(s, sizeof s, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return s;
}

// Whether any screen pixel of the square of that half side around the point is not white.
bool inked(POINT p, int half)
{
    HDC screen = GetDC(nullptr);
    bool ink = false;
    for (int y = p.y - half; y <= p.y + half && !ink; ++y)
        for (int x = p.x - half; x <= p.x + half && !ink; ++x)
            ink = (GetPixel(screen, x, y) & 0xFFFFFF) != 0xFFFFFF;
    ReleaseDC(nullptr, screen);
    return ink;
}

// Every control of the panel reached and clicked where the window is larger than the screen (the
// dpi the prefix gives the program): the window inside the monitor's work area, Tab bringing each
// control into the panel's view, the wheel over the panel bringing each into view to be pressed,
// and "Clear all" clicked there clearing a point.
void reach(HWND window, HWND panel, HWND area, DWORD thread, const std::function<HWND(std::size_t)>& control)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    check(inside(screenrect(window), monitor.rcWork),
          "the window " + describe(screenrect(window)) + " lies in the work area " + describe(monitor.rcWork));
    const HWND clearall = control(formlayout::indexof("Button2"));
    std::printf("info: the panel shows %s, \"Clear all\" at %s\n", describe(visible(panel)).c_str(),
                describe(screenrect(clearall)).c_str());
    // A press where an error box may follow: the box closed, the focus back on the control.
    const auto closeerror = [&] {
        if (waitfor([&] { return errorboxof(window) != nullptr; }, 300)) {
            PostMessageW(errorboxof(window), WM_COMMAND, IDOK, 0);
            waitfor([&] { return !errorboxof(window); });
        }
    };

    check(waitfor([&] { return focusof(thread) == control(formlayout::firstfocus); }), "the first focus is the table's");
    for (std::size_t i = formlayout::firstfocus + 1; i < formlayout::controlcount; ++i) {
        if (!formlayout::takesfocus(formlayout::controls[i]))
            continue;
        key(VK_TAB);
        const std::string name = formlayout::controls[i].name;
        check(waitfor([&] { return focusof(thread) == control(i); }), "Tab reaches " + name);
        check(waitfor([&] { return inside(screenrect(control(i)), visible(panel)); }),
              "Tab brings " + name + " into view, at " + describe(screenrect(control(i))));
    }

    // The wheel over the panel, a notch at a time toward the control, until it is in view.
    const auto wheelto = [&](HWND c) {
        pointat(centre(visible(panel)));
        for (int notch = 0; notch < 40 && !inside(screenrect(c), visible(panel)); ++notch)
            send(MOUSEEVENTF_WHEEL, static_cast<DWORD>(screenrect(c).top < visible(panel).top ? WHEEL_DELTA : -WHEEL_DELTA));
        return waitfor([&] { return inside(screenrect(c), visible(panel)); });
    };
    for (std::size_t i = 0; i < formlayout::controlcount; ++i) {
        if (!formlayout::takesfocus(formlayout::controls[i]) || control(i) == clearall)
            continue;
        const std::string name = formlayout::controls[i].name;
        check(wheelto(control(i)), "the wheel over the panel brings " + name + " into view");
        pointat(centre(screenrect(control(i))));
        check(WindowFromPoint(centre(screenrect(control(i)))) == control(i), name + " is under the pointer at its place");
        send(MOUSEEVENTF_LEFTDOWN);
        check(waitfor([&] { return focusof(thread) == control(i); }), "a press on " + name + " gives it the focus");
        send(MOUSEEVENTF_LEFTUP);
        closeerror();
    }

    RECT a;
    GetClientRect(area, &a);
    MapWindowPoints(area, nullptr, reinterpret_cast<POINT*>(&a), 2);
    const POINT dot{a.left + (a.right - a.left) / 3, a.top + (a.bottom - a.top) / 3};
    pointat(dot);
    send(MOUSEEVENTF_LEFTDOWN);
    send(MOUSEEVENTF_LEFTUP);
    check(waitfor([&] { return inked(dot, 8); }), "a click on the drawing area places a point");
    check(wheelto(clearall), "the wheel over the panel brings \"Clear all\" into view");
    pointat(centre(screenrect(clearall)));
    send(MOUSEEVENTF_LEFTDOWN);
    send(MOUSEEVENTF_LEFTUP);
    check(waitfor([&] { return !inked(dot, 8); }), "a click on \"Clear all\" clears the point");
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool reaching = argc == 3 && std::wstring(argv[1]) == L"--reach";
    if (reaching) {
        --argc;
        ++argv;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: windowprobe [--reach] PROGRAM.exe\n");
        return 2;
    }
    CoInitialize(nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "could not start the program\n");
        return 2;
    }
    WaitForInputIdle(process.hProcess, 20000);
    HWND window = nullptr;
    waitfor([&] { return (window = FindWindowW(L"UniformBsplinesWindow", nullptr)) != nullptr && IsWindowVisible(window); },
            30000);
    check(window != nullptr, "the window shows");
    if (!window)
        return 1;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    HWND panel = FindWindowExW(window, nullptr, L"UniformBsplinesPanel", nullptr);
    HWND area = FindWindowExW(window, nullptr, L"UniformBsplinesArea", nullptr);
    const auto control = [&](std::size_t i) { return GetDlgItem(panel, 100 + static_cast<int>(i)); };
    if (reaching) {
        reach(window, panel, area, thread, control);
    } else {
        probe(window, panel, area, thread, control);
        std::size_t last = 0;
        for (std::size_t i = 0; i < formlayout::controlcount; ++i)
            if (formlayout::takesfocus(formlayout::controls[i]))
                last = i;
        keyboard(window, area, thread, process.dwProcessId, control(formlayout::firstfocus), control(last));
    }

    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CoUninitialize();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
