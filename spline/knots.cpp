/*
 * Copies params into a clamped knot vector whose last index, n + k, must stay below maxknots.
 */
#include "knots.h"

#include "fperror.h"

void buildknots(CurveState& s)
{
    const int n = s.lastpoint;
    const int k = s.order;
    if (k < 1 || n - k + 2 < 0 || n + k >= maxknots)
        throw InvalidOperation();
    for (int j = 0; j <= k - 1; ++j)
        s.knots[j] = s.params[0];
    // With n = 4 and k = 3, knots 3 and 4 take params 1 and 2.
    for (int j = k; j <= n; ++j)
        s.knots[j] = s.params[j - k + 1];
    for (int j = n + 1; j <= n + k; ++j)
        s.knots[j] = s.params[n - k + 2];
}
