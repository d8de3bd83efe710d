#pragma once

#include "colors.h"

#include <cstdint>

// A pixel as the picture stores it: 0xFFRRGGBB, the layout Qt's RGB32 images and Windows'
// 32-bit DIBs are painted from without a conversion.
using Pixel = std::uint32_t;

// The stored pixel of a colour, and the colour of a stored pixel.
constexpr Pixel topixel(TColor c) { return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu); }
constexpr TColor tocolor(Pixel p) { return (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu); }
