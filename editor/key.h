#pragma once

// The keys the drawing area takes while it has the keyboard focus; each window translates its
// own key codes to these, and the editor gives them their meaning.
// listen: H, which plays the curve as sound (with Shift, the control polygon).
enum class Key { left, right, up, down, enter, space, escape, pageup, pagedown, home, end, listen };
