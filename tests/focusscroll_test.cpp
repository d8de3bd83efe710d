// The panel's scroll as a control takes the focus, which the Windows window follows as the page's
// browser does: where Tab from the last control to the first passes a control below a short panel
// and comes back up, the panel must lie as the page's does, or a click lands on another control.
#include "focusscroll.h"
#include "formlayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(FocusScroll, KeptInViewMovedToTheNearEdgeOrCentred)
{
    const struct {
        int scroll, viewheight, top, bottom;
        int expected;
    } cases[] = {
        {0, 342, 248, 273, 0},       // wholly in view: kept
        {30, 342, 0, 342, 30},       // exactly the view's height
        {0, 342, 330, 355, 13},      // partly below: its bottom at the view's bottom
        {40, 342, -10, 15, 30},      // partly above: its top at the view's top
        {0, 342, 392, 417, 234},     // wholly below: centred
        {93, 342, -45, -20, -110},   // wholly above: centred, the window then keeps 0
        {0, 100, 50, 250, 50},       // partly below and taller than the view: its top at the top
        {0, 342, 342, 367, 184},     // just below: out of view
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusscroll(c.scroll, c.viewheight, c.top, c.bottom), c.expected)
            << c.scroll << " " << c.viewheight << " " << c.top << " " << c.bottom;
}

// Tab from "Undo clear point" round to "Close polygon" in a panel 342 pixels high: the page's
// panel is back at the top, where "Clear point" is under the designed point of it.
TEST(FocusScroll, TabRoundAShortPanelLeavesItWhereThePageDoes)
{
    const int view = 342, most = formlayout::clientheight - view;
    int scroll = 0;
    for (const char* name : {"Button1", "Button2", "Button3"}) {
        const formlayout::Control& c = formlayout::controls[formlayout::indexof(name)];
        scroll = std::clamp(focusscroll(scroll, view, c.top - scroll, c.top + c.height - scroll), 0, most);
    }
    EXPECT_EQ(scroll, 0);
}

} // namespace
