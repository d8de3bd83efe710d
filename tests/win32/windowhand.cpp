// The Windows program's texts and size, from a process of its own, for a test that drives the
// program by real input and needs what no screenshot says: one line a request on standard input,
// one answer a line on standard output.
//   texts        the boxes' texts, in the table's order of boxes, each as a JSON string, and
//                whether the error box shows: ["3","0"] 0
//   size W H     the window resized so that its client area is W x H device pixels: ok
// The controls are found by their ids, 100 on in the table's order.
//
// Usage: windowhand.exe; it waits for the window of the class the program registers.
#include "errorboxof.h"
#include "formlayout.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string json(const std::wstring& wide)
{
    std::string out = "\"";
    for (wchar_t c : wide) {
        if (c == L'"' || c == L'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A control's text, asked of it: GetWindowText gives another process's controls only their
// text at creation.
std::wstring windowtext(HWND hwnd)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

} // namespace

int main()
{
    HWND window = nullptr;
    for (int tries = 0; tries < 600 && !window; ++tries) {
        window = FindWindowW(L"UniformBsplinesWindow", nullptr);
        if (!window)
            Sleep(50);
    }
    if (!window) {
        std::printf("no window\n");
        return 1;
    }
    HWND panel = FindWindowExW(window, nullptr, L"UniformBsplinesPanel", nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream request(line);
        std::string verb;
        request >> verb;
        if (verb == "texts") {
            std::string answer = "[";
            for (std::size_t i = 0; i < formlayout::boxes.size(); ++i) {
                const int id = 100 + static_cast<int>(formlayout::control(formlayout::boxes[i]));
                answer += (i ? "," : "") + json(windowtext(GetDlgItem(panel, id)));
            }
            std::printf("%s] %d\n", answer.c_str(), errorboxof(window) ? 1 : 0);
        } else if (verb == "size") {
            int width = 0, height = 0;
            request >> width >> height;
            RECT outer, client;
            GetWindowRect(window, &outer);
            GetClientRect(window, &client);
            SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left - client.right + width,
                         outer.bottom - outer.top - client.bottom + height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            std::printf("ok\n");
        } else {
            std::printf("unknown\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
