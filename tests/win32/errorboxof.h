#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

// The window's error box, seen from another process: a visible dialog the window owns; none if
// it shows none.
inline HWND errorboxof(HWND window)
{
    struct Owned {
        HWND owner;
        HWND found;
    } owned{window, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lparam) -> BOOL {
            auto* o = reinterpret_cast<Owned*>(lparam);
            wchar_t name[16];
            GetClassNameW(hwnd, name, 16);
            if (IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == o->owner && std::wstring(name) == L"#32770") {
                o->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&owned));
    return owned.found;
}
