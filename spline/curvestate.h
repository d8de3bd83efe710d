#pragma once

#include "extended.h"
#include "tpoint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr int maxpoints = 201;
// n + k + 1 knots: 402 for 201 points at order 201.
constexpr int maxknots = 2 * maxpoints;

// The one record of mutable data that the editor's handlers share.
struct CurveState {
    CurveState();

    bool adding = true;  // no point picked
    std::array<TPoint, maxpoints> points{};
    std::array<extended, maxknots> params;  // params[i] == i, always
    std::array<extended, maxknots> knots{};
    std::int32_t lastpoint = 0;  // -1: no points
    std::int32_t grabbed = 0;
    std::int32_t order = 0;
    std::int32_t delpoint = 0;
    TPoint savedpoint{};
};

// Table operations. Those returning bool change nothing and return false when the
// table cannot take the operation (full, empty, or delpoint out of range).
bool appendpoint(CurveState& s, std::int32_t x, std::int32_t y);
// Picking needs at least two points; the lowest index within one pixel on both axes wins.
std::optional<int> hittest(const CurveState& s, std::int32_t x, std::int32_t y);
bool closepolygon(CurveState& s);
void clearall(CurveState& s);
bool removelast(CurveState& s);
bool removefirst(CurveState& s);
bool removeat(CurveState& s);
bool reinsert(CurveState& s);
// Sets the order from a degree; returns the text the degree box must show when clamped.
std::optional<std::string> setdegree(CurveState& s, std::int32_t value);
void setdelpoint(CurveState& s, std::int32_t value);
