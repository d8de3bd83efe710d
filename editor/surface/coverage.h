#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

// For a drawing in layers, each layer's lines drawn over the ones below in a colour of its own:
// how many lines of each layer write each pixel of a width x height picture, the pixels
// Picture::polyline writes. A pixel any layer writes ends with the colour of the highest one that
// does, so where lines of the layers change, the colours of the lines that stay follow from the
// counts, without drawing those lines again.
class Coverage {
public:
    static constexpr int layers = 3;
    // Lines of one layer that may write one pixel: a line writes a pixel at most once.
    static constexpr int maxlines = 1023;

    Coverage() = default;
    Coverage(const Coverage& other);
    Coverage(Coverage&&) = default;
    Coverage& operator=(Coverage other)
    {
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(capacity_, other.capacity_);
        std::swap(lines_, other.lines_);
        counts_.swap(other.counts_);
        return *this;
    }

    // All counts zero. They are made at their first use: a picture never dragged on costs nothing.
    // Made zero by the system, not filled: only the pages of counts a drag writes are ever made, so
    // a move costs those pages, and memory follows the rows of pixels its preview covers. Counts
    // that are all zero again (every line counted in counted out) serve any size that fits them.
    void resize(int width, int height);
    // The counts, row after row, made if need be.
    std::uint32_t* counts();
    // Lines counted in (or out, below 0): while as many were counted out as in, at one size, every
    // count is zero.
    void counted(std::int64_t lines) { lines_ += lines; }

    // What a line of the layer adds to a pixel's count.
    static constexpr std::uint32_t line(int layer) { return std::uint32_t{1} << (layer * bits); }

private:
    static constexpr int bits = 10;
    static_assert(maxlines < 1 << bits && layers * bits <= 32);

    int width_ = 0;
    int height_ = 0;
    std::size_t capacity_ = 0;  // counts made
    std::int64_t lines_ = 0;    // lines counted in, less those counted out
    struct Free {
        void operator()(std::uint32_t* counts) const { std::free(counts); }
    };
    std::unique_ptr<std::uint32_t[], Free> counts_;  // layer l's count in bits l * bits .. (l + 1) * bits - 1
};
