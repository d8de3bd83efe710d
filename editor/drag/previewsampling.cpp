// The drag preview's vertices for the picked point's present position.
#include "drag.h"

#include "knots.h"
#include "sampling.h"

namespace {

// As for a plot, when the drag's own sampling cannot serve. Each step writes its vertex past the
// last one and keeps it only if it moved: whether a trace moves is close to a coin toss, too
// costly to branch on. Step i writes at most index i.
void sampleplot(const CurveState& s, const Trace* traces, int count, TPoint* const* tables, std::int32_t* last)
{
    CurveSampler sampler(s, traces, count);
    for (int t = 0; t < count; ++t) {
        tables[t][0] = sampler.vertex(t);
        last[t] = 0;
    }
    while (sampler.next())
        for (int t = 0; t < count; ++t) {
            tables[t][last[t] + 1] = sampler.vertex(t);
            last[t] += sampler.moved(t);
        }
}

} // namespace

// One sampling pass serves the curve and both traces. At order 1 there is no level below the
// curve: the traces keep a single vertex, so nothing of them is drawn or erased. Past the start
// vertex nothing can fail: buildknots leaves every span at least 1 long.
void Drag::samplepreview(TPoint* const* tables, std::int32_t* lasts)
{
    const int k = state_.order;
    const Trace traces[] = {{k - 1, 0}, {k - 2, 0}, {k - 2, 1}};
    const int count = k >= 2 ? 3 : 1;
    std::int32_t last[] = {0, 0, 0};
    if (!tables_.affine.sample(state_, traces, count, tables, last))
        sampleplot(state_, traces, count, tables, last);
    for (int t = 0; t < 3; ++t) {
        if (t >= count)
            tables[t][0] = tables[0][0];
        lasts[t] = last[t];
    }
}

void Drag::samplepreview()
{
    TPoint* tables[] = {tables_.dragcurve.data(), tables_.dragnext.data(), tables_.dragprev.data()};
    std::int32_t last[3];
    samplepreview(tables, last);
    tables_.dragcurvelast = last[0];
    tables_.dragnextlast = last[1];
    tables_.dragprevlast = last[2];
}

// The pick samples the preview where the point is, so that the drag's tables (DragAffine) are
// built then, at a cost that grows with the square of the order, and the first move only moves
// the point. The user pressed and waits for no curve to follow yet. Nothing is drawn, and the
// knots are left as they were; what cannot be sampled now fails at the move, as it did.
void Drag::start()
{
    tables_.affine.forget();
    moved_ = false;
    if (state_.lastpoint <= 0)
        return;
    const auto knots = state_.knots;
    try {
        buildknots(state_);
        TPoint* tables[previewtraces];
        for (int t = 0; t < previewtraces; ++t)
            tables[t] = picksampled_.data() + t * maxvertices;
        std::int32_t last[previewtraces];
        samplepreview(tables, last);
    } catch (...) {
        tables_.affine.forget();
    }
    state_.knots = knots;
}
