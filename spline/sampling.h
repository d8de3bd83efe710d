#pragma once

#include "curvestate.h"
#include "deboor.h"
#include "extended.h"
#include "extendedfallback.h"
#include "fastdeboor.h"
#include "integerknots.h"
#include "partialdeboor.h"
#include "sampleparameter.h"
#include "tpoint.h"
#include "trace.h"

#include <array>
#include <cstdint>
#include <initializer_list>

// The 1000-step sampling rule over the current knots, for up to three traces at once: every
// sample is one de Boor triangle that serves all of them. The start vertex is evaluated on
// construction; next() runs one step. Throws InvalidOperation when there are fewer points
// than the order (the knots collapse, so the first parameter divides 0 by 0).
//
// With knots that are small integers, as the editor's always are, the span rule is exact in
// integers and, on entering a span, its samples are evaluated together in double wherever that
// provably gives the extended recursion's pixels. Every coordinate the bound leaves undecided is
// evaluated in extended at its own step, alone with the triangle entries it needs; without integer
// knots whole samples are, so that an error surfaces at the step it belongs to.
class CurveSampler {
public:
    static constexpr int maxtraces = fastrequests;

    CurveSampler(const CurveState& s, std::initializer_list<Trace> traces);
    CurveSampler(const CurveState& s, const Trace* traces, std::size_t count);

    bool next()  // false once the 1000 steps are done
    {
        if (step_ == samplesteps)
            return false;
        ++step_;
        spanchanged_ = false;
        if (!integer_ || step_ == spanend_ || decided_[step_] != alldecided_)
            return slowstep();
        usefast();
        return true;
    }
    int step() const { return step_; }  // 0 at the start vertex
    bool spanchanged() const { return spanchanged_; }
    bool moved(int trace) const { return moved_[trace]; }  // yielded a vertex at this step
    TPoint vertex(int trace) const { return vertices_[trace]; }
    int fallbacks() const { return fallback_.samples(); }  // samples so far that needed extended
    int fallbackcoordinates() const { return fallback_.coordinates(); }  // their traces' coordinates that did

private:
    void usefast()
    {
        for (int t = 0; t < count_; ++t)
            setvertex(t, {fastx_[t][step_], fasty_[t][step_]});
    }
    bool slowstep();
    void enterspan();
    bool coincident() const;
    void evaluatefast();
    void take();
    void evaluate(extended u);
    void evaluateundecided(std::int32_t decided);
    void setvertex(int trace, TPoint v)
    {
        moved_[trace] = v != vertices_[trace];
        vertices_[trace] = v;
    }

    const CurveState& state_;
    int count_ = 0;
    std::array<Trace, maxtraces> traces_{};
    std::array<DeBoorRequest, maxtraces> requests_{};
    std::array<PartialRequest, maxtraces> partial_{};
    std::array<DeBoorPoint, maxtraces> values_{};
    std::array<TPoint, maxtraces> vertices_{};
    std::array<bool, maxtraces> moved_{};
    extended range_ = 0;
    int span_ = 0;
    int step_ = 0;
    bool spanchanged_ = false;
    ExtendedFallback fallback_;

    bool integer_ = false;
    IntegerKnots knots_;
    // The current span's steps, spanbegin_ up to spanend_, the first step of the next span;
    // their pixels, and which of them double decided.
    int spanbegin_ = 0;
    int spanend_ = 0;
    static constexpr int lanedsteps = samplesteps + 1 + fastlanes;  // room for whole lanes
    std::array<std::int32_t, lanedsteps> offsets_;
    std::array<std::array<std::int32_t, lanedsteps>, maxtraces> fastx_, fasty_;
    std::array<std::int32_t, lanedsteps> decided_;
    std::int32_t alldecided_ = 0;
    FastSpan fastspan_{};
};
