#pragma once

#include "platform.h"
#include "tform1.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>
#include <vector>

// The editor's window on Win32: a top-level window whose client area left of the panel is the
// drawing area, feeding the editor its events and showing its picture as a DIB.
class Win32Window : private Platform {
public:
    Win32Window(CurveState& state, DragTables& drag, HINSTANCE instance);
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;
    ~Win32Window() override;

    HWND handle() const { return hwnd_; }
    void show(int how);
    // The message loop until the window is closed; gives the process's exit code.
    int run();

private:
    std::string text(Box box) const override;
    void settext(Box box, const std::string& text) override;
    void repaintarea(const Rect& area) override;
    void releasecapture() override;
    void showerror(const std::string& caption, const std::string& text) override;
    std::string executablepath() const override;

    static LRESULT CALLBACK windowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK panelproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT onmessage(UINT message, WPARAM wparam, LPARAM lparam);

    void createcontrols();
    void placepanel();
    void placecontrols();
    void setdpi(int dpi);
    void paint();
    void command(int id, int code, HWND control);
    void mousedown(LPARAM lparam, bool captures);
    void mouseup(LPARAM lparam, bool endscapture);
    bool presses(const MSG& msg) const;
    int scaled(int designed) const { return MulDiv(designed, dpi_, 96); }
    // The picture's pixel under a client-area position, the pixel square that covers it.
    int picturecoordinate(int client) const;
    HWND boxwindow(Box box) const;

    TForm1 form_;
    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    HWND panel_ = nullptr;
    HWND tooltip_ = nullptr;
    std::array<HWND, 11> controls_{};  // in the order of formlayout::controls
    HFONT font_ = nullptr;
    int dpi_ = 96;
    bool writing_ = false;    // a box's text set by the editor, whose change it runs itself
    bool releasing_ = false;  // the capture given up by the window, not taken by another
    bool captured_ = false;
    HWND lastfocus_ = nullptr;
    std::vector<Pixel> enlarged_;  // the picture at the dpi, painted
};
