#pragma once

#include <limits>

// All curve arithmetic runs in the x87 80-bit format; the pixels drawn depend on its rounding.
using extended = long double;

static_assert(std::numeric_limits<extended>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand "
              "(g++ or clang++ on x86-64, MinGW-w64 on Windows; MSVC does not provide it)");
