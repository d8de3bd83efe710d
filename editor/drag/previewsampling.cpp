// The drag preview's vertices for the picked point's present position.
#include "drag.h"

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
void Drag::samplepreview()
{
    const int k = state_.order;
    TPoint* tables[] = {tables_.dragcurve.data(), tables_.dragnext.data(), tables_.dragprev.data()};
    std::int32_t* lasts[] = {&tables_.dragcurvelast, &tables_.dragnextlast, &tables_.dragprevlast};
    const Trace traces[] = {{k - 1, 0}, {k - 2, 0}, {k - 2, 1}};
    const int count = k >= 2 ? 3 : 1;
    std::int32_t last[] = {0, 0, 0};
    if (!tables_.affine.sample(state_, traces, count, tables, last))
        sampleplot(state_, traces, count, tables, last);
    for (int t = 0; t < 3; ++t) {
        if (t >= count)
            tables[t][0] = tables[0][0];
        *lasts[t] = last[t];
    }
}
