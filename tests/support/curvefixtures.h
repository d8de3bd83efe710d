#pragma once

#include "curvestate.h"
#include "knots.h"

#include <random>
#include <vector>

// A curve state holding the given points at the given order, with its knots built.
inline CurveState curve(const std::vector<TPoint>& points, int order)
{
    CurveState s;
    s.lastpoint = -1;
    for (TPoint p : points)
        appendpoint(s, p.X, p.Y);
    s.order = order;
    buildknots(s);
    return s;
}

inline std::vector<TPoint> randompoints(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> coordinate(-600, 1600);
    std::vector<TPoint> points(count);
    for (TPoint& p : points)
        p = {coordinate(random), coordinate(random)};
    return points;
}

// The example used throughout: a square's corners at order 3.
inline const std::vector<TPoint> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
