#pragma once

#include <array>
#include <cstdint>

// Which paint a stamp puts on each pixel of its square.
enum class Ink : std::uint8_t { none, pen, brush };
constexpr int stampsize = 4;
using Stamp = std::array<std::array<Ink, stampsize>, stampsize>;  // [row][column]
