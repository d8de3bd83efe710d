#include "coverage.h"

#include <cstddef>
#include <cstring>
#include <new>

Coverage::Coverage(const Coverage& other) : width_(other.width_), height_(other.height_), lines_(other.lines_)
{
    if (other.counts_)
        std::memcpy(counts(), other.counts_.get(), static_cast<std::size_t>(width_) * height_ * sizeof(std::uint32_t));
}

void Coverage::resize(int width, int height)
{
    width_ = width;
    height_ = height;
    if (lines_ != 0 || static_cast<std::size_t>(width) * height > capacity_) {
        counts_.reset();
        capacity_ = 0;
        lines_ = 0;
    }
}

// calloc, where the system gives a large block as fresh pages, zero until first written, and the
// allocator knows it: no pass over the whole picture's counts in the move that needs them.
std::uint32_t* Coverage::counts()
{
    if (!counts_) {
        const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
        counts_.reset(static_cast<std::uint32_t*>(std::calloc(pixels > 0 ? pixels : 1, sizeof(std::uint32_t))));
        if (!counts_)
            throw std::bad_alloc();
        capacity_ = pixels;
    }
    return counts_.get();
}
