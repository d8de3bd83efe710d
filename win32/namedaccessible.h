#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

// What a window says of itself beyond its name, read at every question a client asks: its
// description, and its children as simple elements, each a name with a role.
class AccessibleSource {
public:
    struct Child {
        std::string name;
        LONG role;  // ROLE_SYSTEM_...
    };

    virtual std::string description() const = 0;
    virtual std::vector<Child> children() const = 0;

protected:
    ~AccessibleSource() = default;
};

// The answer to WM_GETOBJECT for a window's client area: the system's own object for it, but
// saying the name and description given, for a control whose name the system would take from
// elsewhere (an edit box's text, a window of the program's own class). 0 for any other object
// asked for, which the window's default procedure answers.
LRESULT namedaccessible(HWND hwnd, WPARAM wparam, LPARAM lparam, const char* name, const char* description);
// The same with the description and the children the source says at each question.
LRESULT namedaccessible(HWND hwnd, WPARAM wparam, LPARAM lparam, const char* name, const AccessibleSource& source);
