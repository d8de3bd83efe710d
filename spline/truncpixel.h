#pragma once

#include "extended.h"
#include "fperror.h"

#include <cstdint>

// Truncation toward zero to a pixel coordinate. Inline, so that an 80-bit value reaches it in a
// register rather than through the stack, where it would wait for the whole evaluation before it
// to retire.
inline std::int32_t truncpixel(extended value)
{
    if (!(value > extended(-2147483649.0) && value < extended(2147483648.0)))
        throw InvalidOperation();
    return static_cast<std::int32_t>(value);
}
