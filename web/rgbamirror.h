#pragma once

#include "pixel.h"
#include "rect.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__wasm_simd128__) && defined(__clang__)
#include <wasm_simd128.h>
#endif

// The whole picture in ImageData's byte order (R, G, B, A), kept beside it so that the page
// holds one ImageData over it and puts only the changed rectangles on the canvas.
class RgbaMirror {
public:
    // Whether the mirror was made anew, empty, for a picture of another size.
    bool fit(int width, int height)
    {
        if (width == width_ && height == height_)
            return false;
        width_ = width;
        height_ = height;
        bytes_.assign(static_cast<std::size_t>(width) * height * 4, 0);
        return true;
    }
    const std::uint8_t* data() const { return bytes_.data(); }

    // The rectangle, inside the picture, copied from the picture of the mirror's size.
    void copy(const Pixel* picture, const Rect& area)
    {
        for (int y = area.top; y < area.bottom; ++y) {
            const std::size_t start = static_cast<std::size_t>(y) * width_ + area.left;
            copyrow(picture + start, bytes_.data() + start * 4, area.right - area.left);
        }
    }

private:
    // The picture holds 0xFFRRGGBB; a little-endian 0xAABBGGRR is the bytes R, G, B, A.
    static std::uint32_t rgba(Pixel p) { return 0xFF000000u | tocolor(p); }

    static void copyrow(const Pixel* in, std::uint8_t* out, int count)
    {
        int x = 0;
#if defined(__wasm_simd128__) && defined(__clang__)
        const v128_t alpha = wasm_u32x4_splat(0xFF000000u);
        for (; x + 4 <= count; x += 4, out += 16) {
            const v128_t p = wasm_v128_load(in + x);
            const v128_t swapped = wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
            wasm_v128_store(out, wasm_v128_or(swapped, alpha));
        }
#endif
        for (; x < count; ++x, out += 4) {
            const std::uint32_t v = rgba(in[x]);
            std::memcpy(out, &v, 4);
        }
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};
