#pragma once

#include <cstdint>
#include <vector>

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

    // All counts zero. They are made at their first use: a picture never dragged on costs nothing.
    void resize(int width, int height);
    // The counts, row after row, made if need be.
    std::uint32_t* counts();

    // What a line of the layer adds to a pixel's count.
    static constexpr std::uint32_t line(int layer) { return std::uint32_t{1} << (layer * bits); }

private:
    static constexpr int bits = 10;
    static_assert(maxlines < 1 << bits && layers * bits <= 32);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> counts_;  // layer l's count in bits l * bits .. (l + 1) * bits - 1
};
