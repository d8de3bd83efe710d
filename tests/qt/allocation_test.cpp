// A drag step runs at every mouse move: it must not touch the heap.
#include "formfixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using AllocationTest = FormTest;

TEST_F(AllocationTest, DragStepsAllocateNothing)
{
    std::vector<TPoint> points;
    for (int i = 0; i < 201; ++i)
        points.push_back({i * 37 % 460, i * 91 % 430});
    clickall(points);
    for (int order : {4, 50}) {
        state.order = order;
        state.adding = false;
        state.grabbed = 100;
        form.form().mousemove(200, 200);  // the first step may set up what lasts
        const long before = allocations;
        for (int step = 1; step <= 5; ++step)
            form.form().mousemove(200 + step, 200 - step);
        EXPECT_EQ(allocations - before, 0) << "order " << order;
        EXPECT_GT(drag.dragcurvelast, 0);
    }
    EXPECT_TRUE(errors.empty());
}
