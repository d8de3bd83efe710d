#pragma once

#include "curvestate.h"
#include "sampling.h"

#include <cstdint>
#include <string>
#include <vector>

// The curves whose pixels are pinned in tests/data/golden.txt: every order from 1 to 201,
// degenerate point sets, values that land on or near integers, huge and negative coordinates.
// They are made from integers alone, so every processor builds the same ones.
struct GoldenCurve {
    std::string name;
    int order = 0;
    std::vector<TPoint> points;
};

std::vector<GoldenCurve> goldencurves();

// The curve state of a golden curve, its knots built.
CurveState goldenstate(const GoldenCurve& curve);

// The traces the drag preview follows at the curve's order; the curve alone at order 1.
std::vector<Trace> goldentraces(int order);

// What one run of the sampling rule gives, folded into a line: the vertex counts of the traces
// and a hash of every span change and every vertex, in order.
class PixelRecord {
public:
    explicit PixelRecord(int traces) : counts_(traces, 0) {}
    void step(bool spanchanged);
    void vertex(int trace, TPoint v);
    std::string text() const;

private:
    void mix(std::uint64_t value);
    std::uint64_t hash_ = 14695981039346656037u;
    std::vector<int> counts_;
};

// The line of a golden curve as the sampler draws it.
std::string sampledpixels(const GoldenCurve& curve);

// One line per curve: name, order, number of points, then the PixelRecord.
std::string goldenline(const GoldenCurve& curve, const std::string& pixels);
