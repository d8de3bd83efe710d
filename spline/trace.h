#pragma once

// Which de Boor point a run of the sampling rule follows: deboor(level, j - shift, u) in span j.
struct Trace {
    int level = 0;
    int shift = 0;
};

inline bool operator==(Trace a, Trace b) { return a.level == b.level && a.shift == b.shift; }
