#pragma once

#include <cstddef>
#include <iterator>

// The keys the drawing area takes while it has the keyboard focus; each window translates its
// own key codes to these, and the editor gives them their meaning.
// listen: H, which plays the curve as sound (with Shift, the control polygon).
enum class Key { left, right, up, down, enter, space, escape, pageup, pagedown, home, end, listen };

// Their names in the enum's order, for a window that numbers them so (the page's script).
constexpr const char* keynames[] = {"left",   "right",    "up",       "down", "enter", "space",
                                    "escape", "pageup",   "pagedown", "home", "end",   "listen"};
constexpr std::size_t keycount = std::size(keynames);
static_assert(keycount == static_cast<std::size_t>(Key::listen) + 1, "a name for every key");
