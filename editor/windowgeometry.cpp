/*
 * Splits a client area into drawing area and panel.
 */
#include "windowgeometry.h"

#include "formlayout.h"

#include <algorithm>

WindowGeometry windowgeometry(int clientwidth, int clientheight, const PixelMapping& m)
{
    const int width = std::max(clientwidth, 0), height = std::max(clientheight, 0);
    const int panelwidth = m.devicelength(formlayout::panelwidth);
    const int areawidth = std::max(width - panelwidth, 0);
    // With a 200 pixel panel and a 150 pixel client, the panel spans 0 to 200, past the client's
    // edge.
    return {{0, 0, areawidth, height}, {areawidth, 0, areawidth + panelwidth, height}, areawidth / m.scale(),
            height / m.scale()};
}
