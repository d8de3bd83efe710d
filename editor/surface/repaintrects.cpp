#include "repaintrects.h"

#include <algorithm>
#include <limits>

// The box of the tile's pixels that differ from the copy, whose rows it copies; empty when none
// differ. A row is compared whole first: most rows of a marked tile are unchanged.
Rect RepaintRects::tilechanges(const Picture& now, int tx, int ty)
{
    const int width = now.width(), height = now.height();
    const int x = tx << tileshift, y1 = ty << tileshift;
    const int y2 = std::min(y1 + tilesize, height), columns = std::min(tilesize, width - x);
    Rect box{width, height, 0, 0};
    for (int y = y1; y < y2; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width + x;
        const Pixel* const is = now.data() + row;
        const Pixel* const was = shown_.data() + row;
        Pixel differ = 0;
        for (int i = 0; i < columns; ++i)
            differ |= is[i] ^ was[i];
        if (differ == 0)
            continue;
        int first = 0, last = columns - 1;
        while (is[first] == was[first])
            ++first;
        while (is[last] == was[last])
            --last;
        box = {std::min(box.left, x + first), std::min(box.top, y), std::max(box.right, x + last + 1), y + 1};
        shown_.copypixels(now, row + first, last - first + 1);
    }
    return box;
}

namespace {

long area(const Rect& r) { return long{r.right - r.left} * (r.bottom - r.top); }

Rect unite(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// What a rectangle costs a window beyond its pixels (each is a put of its own on X), in pixels.
constexpr long boxcost = 1024;
// Changed tiles this close along a row are painted as one run.
constexpr int rungap = 2;
constexpr int maxboxes = 128;

// A box being grown, and the last row of tiles it took a run from.
struct GrowingBox {
    Rect r;
    int tilerow;
};

long unioncost(const Rect& a, const Rect& b) { return area(unite(a, b)) - area(a) - area(b); }

// Unites boxes, the cheapest pair first, while there are more than maxrects or a union costs
// less than a box of its own. Each box keeps its cheapest partner, so that a union recomputes
// the partners of the few boxes that had one of its two, not every pair. Gives the count left.
int uniteboxes(GrowingBox* boxes, int count)
{
    int partner[maxboxes];
    long cost[maxboxes];
    auto findpartner = [&](int i) {
        cost[i] = std::numeric_limits<long>::max();
        for (int j = 0; j < count; ++j)
            if (j != i)
                if (const long c = unioncost(boxes[i].r, boxes[j].r); c < cost[i]) {
                    cost[i] = c;
                    partner[i] = j;
                }
    };
    for (int i = 0; i < count; ++i)
        findpartner(i);
    while (count > 1) {
        const int cheapest = static_cast<int>(std::min_element(cost, cost + count) - cost);
        if (count <= RepaintRects::maxrects && cost[cheapest] >= boxcost)
            break;
        // The union stays at the lower index, and the last box moves into the higher one's place.
        const int i = std::min(cheapest, partner[cheapest]), j = std::max(cheapest, partner[cheapest]);
        const int last = --count;
        boxes[i].r = unite(boxes[i].r, boxes[j].r);
        boxes[j] = boxes[last];
        cost[j] = cost[last];
        partner[j] = partner[last];
        bool stale[maxboxes];
        for (int k = 0; k < count; ++k) {
            stale[k] = k == i || partner[k] == i || partner[k] == j;
            if (partner[k] == last)
                partner[k] = j;
        }
        for (int k = 0; k < count; ++k)
            if (stale[k])
                findpartner(k);
            else if (const long c = unioncost(boxes[k].r, boxes[i].r); c < cost[k]) {
                cost[k] = c;
                partner[k] = i;
            }
    }
    return count;
}

} // namespace

// Runs of changed tiles, row by row, each the box of its changed pixels, grow the box above them
// where that adds little; then boxes are united while there are too many or a union costs less
// than a box of its own.
int RepaintRects::take(const Picture& now, TileMarks& marks, Rect* rects)
{
    GrowingBox boxes[maxboxes];
    int count = 0;
    auto place = [&](const Rect& run, int ty) {
        int into = -1;
        for (int i = 0; i < count && into < 0; ++i)
            if (boxes[i].tilerow == ty - 1 && unioncost(boxes[i].r, run) <= boxcost)
                into = i;
        if (into < 0 && count == maxboxes) {
            long best = std::numeric_limits<long>::max();
            for (int i = 0; i < count; ++i)
                if (const long c = area(unite(boxes[i].r, run)) - area(boxes[i].r); c < best) {
                    best = c;
                    into = i;
                }
        }
        if (into < 0)
            boxes[count++] = {run, ty};
        else
            boxes[into] = {unite(boxes[into].r, run), ty};
    };
    for (int ty = 0; ty < marks.rows(); ++ty) {
        Rect run{};
        int runend = -1;  // the column after the run's last changed tile; -1 while there is no run
        for (int tx = marks.nextmarked(0, ty); tx < marks.columns(); tx = marks.nextmarked(tx + 1, ty)) {
            marks.take(tx, ty);
            const Rect changed = tilechanges(now, tx, ty);
            if (changed.empty())
                continue;
            if (runend >= 0 && tx - runend > rungap) {
                place(run, ty);
                runend = -1;
            }
            run = runend < 0 ? changed : unite(run, changed);
            runend = tx + 1;
        }
        if (runend >= 0)
            place(run, ty);
    }
    count = uniteboxes(boxes, count);
    for (int i = 0; i < count; ++i)
        rects[i] = boxes[i].r;
    return count;
}
