#pragma once

#include <cfloat>

// All curve arithmetic is in the x87 80-bit extended format: the pixels drawn depend on its
// rounding. Where long double is that format it is used directly; elsewhere a software type
// gives the same results bit for bit. UNIFORM_BSPLINES_SOFT_EXTENDED asks for the software
// type everywhere, so that it can be tested against the hardware.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && defined(__x86_64__) && \
    !defined(UNIFORM_BSPLINES_SOFT_EXTENDED)
#define UNIFORM_BSPLINES_X87 1
using extended = long double;
#else
#include "softextended.h"
using extended = SoftExtended;
#endif
