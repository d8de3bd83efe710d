#pragma once

#include "softextended.h"

// The software type's operations computed again by MPFR, the second reference of its test
// beside the x87 unit: where both disagree with the software type the fault is its own.
namespace mpfrextended {

SoftExtended sum(const SoftExtended& a, const SoftExtended& b);
SoftExtended difference(const SoftExtended& a, const SoftExtended& b);
SoftExtended product(const SoftExtended& a, const SoftExtended& b);
SoftExtended quotient(const SoftExtended& a, const SoftExtended& b);
SoftExtended fromdouble(double value);
double todouble(const SoftExtended& value);

} // namespace mpfrextended
