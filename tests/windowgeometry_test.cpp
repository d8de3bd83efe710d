// The window's geometry, which every window takes its panel, drawing area and picture from: at
// every ratio a window meets and every client width, the panel keeps its designed width in
// device pixels at the right edge, and the picture holds the whole blocks the rest has room for.
#include "formlayout.h"
#include "windowgeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(WindowGeometry, ThePanelKeepsItsWidthAndThePictureTheWholeBlocksBesideIt)
{
    // Windows' dpis from 96 to 288 in its steps, a page's zooms, and a ratio as a float gives it.
    std::vector<double> ratios = {0.5, 0.9, 1.1, 1.100000023841858, 2.25, 2.5, 3.333};
    for (int dpi = 96; dpi <= 288; dpi += 24)
        ratios.push_back(dpi / 96.0);
    for (double ratio : ratios) {
        const PixelMapping m(ratio);
        const int k = m.scale(), panel = m.devicelength(formlayout::panelwidth);
        for (int width = 0; width <= 4000; width += width < 400 ? 1 : 37) {
            const WindowGeometry g = windowgeometry(width, 435, m);
            // The panel at the right edge, the area left of it, the two filling the client area.
            ASSERT_EQ(g.panel.right - g.panel.left, panel) << ratio << " " << width;
            ASSERT_EQ(g.area.left, 0);
            ASSERT_EQ(g.area.right, g.panel.left);
            ASSERT_EQ(std::max(g.panel.right, panel), std::max(width, panel)) << ratio << " " << width;
            ASSERT_EQ(g.area.bottom, 435);
            ASSERT_EQ(g.panel.bottom, 435);
            // The whole blocks that fit, and no more.
            ASSERT_LE(g.picturewidth * k, g.area.right) << ratio << " " << width;
            ASSERT_GT((g.picturewidth + 1) * k, g.area.right) << ratio << " " << width;
            ASSERT_EQ(g.pictureheight, 435 / k);
        }
    }
}

// The designed window at the ratios the windows' own tests run at, and sizes a window can be
// given: a client narrower than the panel, negative while a toolkit settles.
TEST(WindowGeometry, TheDesignedWindowAtEachRatio)
{
    const struct {
        double ratio;
        int clientwidth, clientheight;  // device pixels
        int picturewidth, pictureheight;
        int panelwidth;
    } cases[] = {
        {1, 592, 435, 465, 435, 127},    {1.25, 740, 544, 581, 544, 159},  {1.5, 888, 653, 697, 653, 191},
        {1.75, 1036, 761, 814, 761, 222}, {2, 1184, 870, 465, 435, 254},    {3, 1776, 1305, 465, 435, 381},
        {1, 100, 50, 0, 50, 127},         {2, -5, -1, 0, 0, 254},
    };
    for (const auto& c : cases) {
        const WindowGeometry g = windowgeometry(c.clientwidth, c.clientheight, PixelMapping(c.ratio));
        EXPECT_EQ(g.picturewidth, c.picturewidth) << c.ratio;
        EXPECT_EQ(g.pictureheight, c.pictureheight) << c.ratio;
        EXPECT_EQ(g.panel.right - g.panel.left, c.panelwidth) << c.ratio;
    }
}

} // namespace
