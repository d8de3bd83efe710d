#pragma once

// The panel's scroll once a control has taken the focus, as a browser scrolls a focused element
// into view, so that a panel scrolled by Tab lies alike in every window: kept where the control
// is wholly in view, moved to its nearest edge where it is partly in view, centred where it is
// wholly out of view. The control's top and bottom are in the panel's view, whose height is
// given, and the scroll in the same pixels; the window keeps the result within its range.
constexpr int focusscroll(int scroll, int viewheight, int top, int bottom)
{
    if (top >= 0 && bottom <= viewheight)
        return scroll;
    if (bottom <= 0 || top >= viewheight)
        return scroll + top - (viewheight - (bottom - top)) / 2;
    if (top < 0)
        return scroll + top;
    return scroll + (bottom - top <= viewheight ? bottom - viewheight : top);
}
