#pragma once

#include "extended.h"
#include "fperror.h"

// The recursion's one division, faulting on a zero denominator as the x87 unit would: 0 / 0 and
// NaN / 0 are invalid operations, any other numerator a division by zero. The fault is out of
// line and cold, so that the divisions around it keep their operands in registers.
[[noreturn, gnu::cold, gnu::noinline]] inline void zerodenominator(extended numerator)
{
    if (numerator == 0 || numerator != numerator)
        throw InvalidOperation();
    throw DivisionByZero();
}

// Inline, since an 80-bit argument would pass through memory.
template <class Denominator>
[[gnu::always_inline]] inline extended quotient(extended numerator, Denominator denominator)
{
    if (denominator == 0)
        zerodenominator(numerator);
    return numerator / extended(denominator);
}
