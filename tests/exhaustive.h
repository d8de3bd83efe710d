#pragma once

#include "extended.h"

// Where extended arithmetic runs in software it costs some twenty times the x87 unit's, and
// under an emulator more again: there the loops that check every sample of many curves against
// the extended triangle take a sparser choice of orders and sets. The golden pixels are checked
// in full everywhere.
#ifdef UNIFORM_BSPLINES_X87
constexpr bool sparsechecks = false;
#else
constexpr bool sparsechecks = true;
#endif
