#pragma once

#include "formlayout.h"
#include "namedaccessible.h"
#include "pixelmapping.h"
#include "platform.h"
#include "tform1.h"
#include "waveplayer.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>
#include <string>
#include <vector>

// The editor's window on Win32: a top-level window whose client area left of the panel is the
// drawing area, a child window of its own, feeding the editor its events and showing its picture.
class Win32Window : private Platform, private AccessibleSource {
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
    bool play(const Sound& sound) override { return player_.play(sound); }
    void stopsound() override { player_.stop(); }
    void showstatus(const std::string& text) override;
    void placestatus();
    void announce(const std::string& sentence) override;
    void accessiblechanged() override;
    // The drawing area for MSAA: the editor's description, the points, then the last announcement.
    std::string description() const override { return form_.areadescription(); }
    std::vector<Child> children() const override;

    template <HWND Win32Window::*handle, LRESULT (Win32Window::*on)(UINT, WPARAM, LPARAM)>
    static LRESULT CALLBACK dispatch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK panelproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK boxproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR index);
    LRESULT onmessage(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT onareamessage(UINT message, WPARAM wparam, LPARAM lparam);

    void registerclasses() const;
    void createcontrols();
    HWND createcontrol(std::size_t index);
    void addhint(HWND control, const char* hint);
    void placecaptions();
    void placecontrols();
    void placepanel();
    void fitworkarea();
    void scrollpanel(int offset);
    void scrolltoshow(HWND control);
    void setdpi(int dpi);
    void paint();
    void paintregion(HDC dc, HRGN region);
    void paintrect(HDC dc, const RECT& device);
    // The keyboard pointer over the picture, inside the region, where the editor has one; the
    // device pixels it covers.
    void paintpointer(HDC dc, HRGN region);
    Rect pointerbounds() const;
    void repaintdevice(const Rect& device);
    bool keydown(WPARAM key, LPARAM flags);
    void focusarea(bool focused);
    void command(int id, int code, HWND control);
    bool activated(WPARAM wparam);
    // Shows what the event changed, all its rectangles in one paint.
    void shown();
    void mousedown(LPARAM lparam, bool captures);
    void mouseup(LPARAM lparam, bool endscapture);
    void mousemove(LPARAM lparam);
    bool presses(const MSG& msg) const;
    HWND boxwindow(Box box) const { return controls_[formlayout::control(box)]; }

    TForm1 form_;
    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    HWND area_ = nullptr;
    HWND panel_ = nullptr;
    HWND tooltip_ = nullptr;
    HWND status_ = nullptr;  // the short message over the drawing area's bottom left corner
    HBRUSH statusbrush_ = nullptr;
    WavePlayer player_;
    std::array<HWND, formlayout::controlcount> controls_{};  // in the order of formlayout::controls
    HFONT font_ = nullptr;
    int dpi_ = 96;
    int panelscroll_ = 0;  // how far the panel's controls are scrolled up, in device pixels
    PixelMapping mapping_;
    bool writing_ = false;    // a box's text set by the editor, whose change it runs itself
    bool releasing_ = false;  // the capture given up by the window, not taken by another
    bool captured_ = false;
    bool leftdown_ = false;  // the left button pressed on the drawing area and not yet released
    HWND lastfocus_ = nullptr;     // the control that had the focus, given back at activation
    std::vector<Pixel> painted_;   // the device pixels of the rectangle being painted
    std::vector<char> rects_;      // the rectangles of the region being painted
    HRGN changed_ = CreateRectRgn(0, 0, 0, 0);  // the device pixels changed and not yet shown
    HRGN piece_ = CreateRectRgn(0, 0, 0, 0);    // one changed rectangle, on its way into changed_
    Rect pointershown_;                         // the device pixels of the pointer as last shown
    std::vector<std::string> points_;           // the points as MSAA was last told of them
    std::string description_;                   // the description as MSAA was last told of it
    std::string announcement_;                  // the last announcement, the area's last child
};
