#pragma once

// The picture is followed in square tiles of tilesize pixels, the first at (0, 0).
constexpr int tileshift = 4;
constexpr int tilesize = 1 << tileshift;
