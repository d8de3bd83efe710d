#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

// The pixels an extended evaluation gave one coordinate of one drag sample, each at the moved
// point's coordinate it was evaluated at. While the drag holds, that pixel is a non-decreasing
// function of the coordinate (the proof is in dragaffine.cpp), so any anchor at or below a
// coordinate bounds its pixel from below, any at or above from above.
class PixelAnchors {
public:
    static constexpr int kept = 4;

    void clear() { count_ = 0; }
    // Narrows low .. high, which must already hold the pixel at p, by the anchors; true when they
    // meet, the pixel then low.
    bool decide(std::int32_t p, std::int32_t& low, std::int32_t& high) const
    {
        for (int a = 0; a < count_; ++a) {
            if (at_[a] <= p && pixel_[a] > low)
                low = pixel_[a];
            if (at_[a] >= p && pixel_[a] < high)
                high = pixel_[a];
        }
        return low == high;
    }
    // The anchor nearest p strictly beyond it in direction (+1 or -1), or -1 when there is none.
    int nearest(std::int32_t p, int direction) const
    {
        int found = -1;
        for (int a = 0; a < count_; ++a)
            if ((direction > 0 ? at_[a] > p : at_[a] < p) &&
                (found < 0 || distance(at_[a], p) < distance(at_[found], p)))
                found = a;
        return found;
    }
    std::int32_t at(int a) const { return at_[a]; }
    std::int32_t pixel(int a) const { return pixel_[a]; }

    // An evaluation's pixel at p; when all places are in use, it takes that of the anchor
    // farthest from p, the least likely to be next to the moves to come.
    void add(std::int32_t p, std::int32_t pixel)
    {
        int place = count_;
        if (count_ == kept) {
            place = 0;
            for (int a = 1; a < kept; ++a)
                if (distance(at_[a], p) > distance(at_[place], p))
                    place = a;
        } else {
            ++count_;
        }
        at_[place] = p;
        pixel_[place] = pixel;
    }

private:
    static std::int64_t distance(std::int32_t a, std::int32_t b) { return std::llabs(std::int64_t{a} - b); }

    int count_ = 0;
    std::array<std::int32_t, kept> at_{};
    std::array<std::int32_t, kept> pixel_{};
};
