#pragma once

#include "curvestate.h"
#include "deboor.h"
#include "extended.h"
#include "fastdeboor.h"
#include "tpoint.h"

#include <array>
#include <cstdint>
#include <initializer_list>

constexpr int samplesteps = 1000;

// Which de Boor point a run of the sampling rule follows: deboor(level, j - shift, u) in span j.
struct Trace {
    int level = 0;
    int shift = 0;
};

// Truncation toward zero to a pixel coordinate.
std::int32_t trunc(extended value);

// The 1000-step sampling rule over the current knots, for up to three traces at once: every
// sample is one de Boor triangle that serves all of them. The start vertex is evaluated on
// construction; next() runs one step. Throws InvalidOperation when there are fewer points
// than the order (the knots collapse, so the first parameter divides 0 by 0).
//
// On entering a span, its samples are evaluated together in double where that provably gives
// the extended recursion's pixels; any other sample is evaluated in extended at its own step,
// so an error surfaces at the step it belongs to.
class CurveSampler {
public:
    static constexpr int maxtraces = fastrequests;

    CurveSampler(const CurveState& s, std::initializer_list<Trace> traces);
    CurveSampler(const CurveState& s, const Trace* traces, std::size_t count);

    bool next();  // false once the 1000 steps are done
    int step() const { return step_; }  // 0 at the start vertex
    bool spanchanged() const { return spanchanged_; }
    bool moved(int trace) const { return moved_[trace]; }  // yielded a vertex at this step
    TPoint vertex(int trace) const { return vertices_[trace]; }
    int fallbacks() const { return fallbacks_; }  // samples so far that needed extended

private:
    void integerknots();
    void enterspan();
    bool preparefast();
    void evaluatefast();
    void take();
    void evaluate(extended u);

    const CurveState& state_;
    int count_ = 0;
    std::array<Trace, maxtraces> traces_{};
    std::array<DeBoorRequest, maxtraces> requests_{};
    std::array<DeBoorPoint, maxtraces> values_{};
    std::array<TPoint, maxtraces> vertices_{};
    std::array<bool, maxtraces> moved_{};
    extended range_ = 0;
    int span_ = 0;
    int step_ = 0;
    bool spanchanged_ = false;
    bool fastable_ = false;  // the traces lie in the curve point's triangle
    int fallbacks_ = 0;

    // Parameters are known up to the first step of the next span, spanend_.
    std::array<extended, samplesteps + 1> parameters_;
    int spanend_ = 0;
    // The current span's samples from spanbegin_: pixels where double sufficed.
    int spanbegin_ = 0;
    std::array<std::array<TPoint, maxtraces>, samplesteps + 1> fast_;
    std::array<bool, samplesteps + 1> exact_;
    FastSpan fastspan_{};
    std::array<std::int32_t, maxknots> knots_;  // -1 where a knot is not a small integer
};
