#pragma once

#include "colors.h"

#include <algorithm>

// The drag preview's traces in drawing order: the curve, and the de Boor points of the current
// span and of the span before on the next-to-last level. Whether a move draws its preview whole
// or on marked tiles only, it takes their colours and their drawn lines from here.
constexpr int previewtraces = 3;
constexpr TColor tracecolours[previewtraces] = {clBlack, clGreen, clRed};
// Of a trace's stored lines, those drawn: the curve's all, a de Boor point's one short.
constexpr int drawnlines(int trace, int stored) { return std::max(stored - (trace > 0 ? 1 : 0), 0); }
