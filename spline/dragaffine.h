#pragma once

#include "curvestate.h"
#include "extendedfallback.h"
#include "fastdeboor.h"
#include "integerknots.h"
#include "movedfallback.h"
#include "partialdeboor.h"
#include "pixelanchors.h"
#include "sampleparameter.h"
#include "tpoint.h"
#include "trace.h"

#include <array>
#include <cstdint>

// Bound on |rest + weight * P - extended value| for a value of the given level, size being the
// largest magnitude of the other points plus |P|; see dragaffine.cpp for the proof.
constexpr double affinebound(int level, double size)
{
    return level == 0 ? 0.0 : (16.0 * level + 8.0) * size * 0x1p-53;
}

// The sampling rule for the drag preview, while one point moves and nothing else changes. The
// knots then stay, and every de Boor value at every sample is affine in the moved point P:
// rest + weight * P, the same weight for X and Y. At the first move both are computed for every
// sample in double, and each later move costs a multiply-add per coordinate and sample, and the
// extended recursion for the few pixels the bound leaves open. Samples whose triangle does not
// hold the moved point keep their pixels, and the vertices they yield, from the first move. A
// coordinate of P that did not move leaves its pixels as they were. See dragaffine.cpp for the
// bound. All of it is fixed tables, so that a move allocates nothing.
class DragAffine {
public:
    static constexpr int maxtraces = fastrequests;

    // Runs the sampling rule for the traces over the current points, s.grabbed being the one that
    // moves: each table gets the start vertex and then every vertex the rule yields, last[t] the
    // index of the last. Returns false, writing nothing, when the knots are not integers or a
    // trace leaves the curve point's triangle: the caller then samples as for a plot. Throws
    // InvalidOperation when there are fewer points than the order, writing nothing either.
    bool sample(const CurveState& s, const Trace* traces, int count, TPoint* const* tables, std::int32_t* last);
    // The next move computes everything afresh: a point was picked.
    void forget() { valid_ = false; }

    // Of the last move: samples and their trace coordinates that needed extended.
    int fallbacks() const { return fallback_.samples() + moved_.samples(); }
    int fallbackcoordinates() const { return fallback_.coordinates() + moved_.coordinates(); }

private:
    static constexpr int lanedsteps = samplesteps + 1 + fastlanes;  // room for whole lanes
    template <class T>
    using PerStep = std::array<std::array<T, lanedsteps>, maxtraces>;

    bool holds(const CurveState& s, const Trace* traces, int count) const;
    bool build(const CurveState& s, const Trace* traces, int count);
    bool evaluatespans();
    void findlive();
    bool weightless(int trace, int step) const;
    void pin(int trace, int step);
    void settle(const CurveState& s);
    void keepends();
    unsigned combine(std::int32_t p, const PerStep<double>& rest, PerStep<std::int32_t>& pixel,
                     PerStep<std::int32_t>& decided, double others) const;
    void evaluateopen(const CurveState& s, unsigned openx, unsigned openy);
    void evaluate(const CurveState& s, int step, const std::array<PartialRequest, maxtraces>& requests, bool moving);
    bool anchored(int trace, int step, std::int32_t p, const PerStep<double>& rest, PerStep<std::int32_t>& pixel,
                  const PerStep<PixelAnchors>& anchors, double others) const;
    void anchor(int step, const std::array<PartialRequest, maxtraces>& requests, TPoint p);
    std::int32_t target(int trace, int step, std::int32_t p, int direction, const PerStep<double>& rest,
                        const PerStep<std::int32_t>& pixel, const PerStep<PixelAnchors>& anchors, double others) const;
    void probe(const CurveState& s, int step, const std::array<PartialRequest, maxtraces>& requests, TPoint p);
    void assemble(TPoint* const* tables, std::int32_t* last) const;
    bool live(int trace, int step) const { return step >= livebegin_[trace] && step < liveend_[trace]; }

    bool valid_ = false;
    int lastpoint_ = 0;
    int order_ = 0;
    int grabbed_ = 0;
    int count_ = 0;
    std::array<Trace, maxtraces> traces_{};
    std::array<TPoint, maxpoints> others_{};  // the points, the moved one at (0, 0)
    IntegerKnots knots_;
    std::array<std::int32_t, samplesteps + 1> span_{};
    std::array<std::int32_t, lanedsteps> fastdecided_{};  // what the double triangle decided, at the first move

    // Per trace: the steps livebegin_ .. liveend_ - 1 depend on the moved point; their rest,
    // weight, pixels and which pixels the bound decided at the last move.
    std::array<int, maxtraces> livebegin_{}, liveend_{};
    PerStep<double> restx_{}, resty_{}, weight_{};
    PerStep<std::int32_t> pixelx_{}, pixely_{}, decidedx_{}, decidedy_{};
    double magnitudex_ = 0, magnitudey_ = 0;  // of the points that do not move
    // Of the live coordinates evaluated in extended, the pixels found and where.
    PerStep<PixelAnchors> anchorsx_{}, anchorsy_{};
    // The vertices the steps before and after the live ones yield: fixed_[t][0 .. before_[t] - 1],
    // then those from liveend_ on, the first of them always included.
    std::array<std::array<TPoint, samplesteps + 1>, maxtraces> fixed_{};
    std::array<int, maxtraces> before_{}, after_{};

    bool currentx_ = false, currenty_ = false;  // the live pixels are those of P = (lastx_, lasty_)
    std::int32_t lastx_ = 0, lasty_ = 0;
    ExtendedFallback fallback_;  // at the first move
    MovedFallback moved_;        // at the later ones
};
