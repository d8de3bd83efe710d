#pragma once

#include <cstddef>
#include <iterator>

// The keys the drawing area takes while it has the keyboard focus; each window translates its
// own key codes to these, and the editor gives them their meaning.
enum class Key { left, right, up, down, enter, space, escape, pageup, pagedown, home, end };

// Their names in the enum's order, for a window that numbers them so (the page's script).
constexpr const char* keynames[] = {"left",     "right",    "up",   "down", "enter", "space",
                                    "escape",   "pageup",   "pagedown", "home", "end"};
constexpr std::size_t keycount = std::size(keynames);
static_assert(keycount == static_cast<std::size_t>(Key::end) + 1, "a name for every key");
