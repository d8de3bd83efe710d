#pragma once

#include "canvas.h"
#include "curvestate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// What the window fixtures check on the picture and the points, whatever platform they drive.
class FormChecks : public ::testing::Test {
protected:
    virtual const Canvas& picture() const = 0;
    virtual const CurveState& curve() const = 0;

    TColor pixel(int x, int y) const { return picture().pixel(x, y); }
    bool onsurface(int x, int y) const { return x >= 0 && y >= 0 && x < picture().width() && y < picture().height(); }
    // Whether the colour is at (x, y) or one pixel from it: sampled curves wander by a pixel.
    bool near(int x, int y, TColor colour) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (onsurface(x + dx, y + dy) && pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

    std::vector<TPoint> points() const
    {
        return {curve().points.begin(), curve().points.begin() + curve().lastpoint + 1};
    }

    // The marker's ring in the colour given, its inside white.
    ::testing::AssertionResult hasmarker(TPoint p, TColor colour) const
    {
        const int ring[][2] = {{-1, -2}, {0, -2}, {-2, -1}, {1, -1}, {-2, 0}, {1, 0}, {-1, 1}, {0, 1}};
        for (auto [dx, dy] : ring)
            if (onsurface(p.X + dx, p.Y + dy) && pixel(p.X + dx, p.Y + dy) != colour)
                return ::testing::AssertionFailure() << "ring pixel (" << p.X + dx << "," << p.Y + dy << ") is "
                                                     << std::hex << pixel(p.X + dx, p.Y + dy);
        for (int dy = -1; dy <= 0; ++dy)
            for (int dx = -1; dx <= 0; ++dx)
                if (onsurface(p.X + dx, p.Y + dy) && pixel(p.X + dx, p.Y + dy) != clWhite)
                    return ::testing::AssertionFailure() << "inside of the marker at " << p.X << "," << p.Y << " is not white";
        return ::testing::AssertionSuccess();
    }

    bool allwhite() const
    {
        for (int y = 0; y < picture().height(); ++y)
            for (int x = 0; x < picture().width(); ++x)
                if (pixel(x, y) != clWhite)
                    return false;
        return true;
    }
};

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
