#include "coverage.h"

#include <cstddef>

void Coverage::resize(int width, int height)
{
    width_ = width;
    height_ = height;
    counts_.clear();
    counts_.shrink_to_fit();
}

std::uint32_t* Coverage::counts()
{
    if (counts_.empty())
        counts_.assign(static_cast<std::size_t>(width_) * height_, 0);
    return counts_.data();
}
