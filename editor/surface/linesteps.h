#pragma once

#include <cstdint>
#include <type_traits>

// Bresenham's rule along a line's major axis, end pixel excluded: at step t the minor coordinate
// is offset by round-half-up(t * minor / major). Every line of the picture steps by this one loop.
template <class Int>
struct LineSteps {
    Int major, minor;
    // The remainder of 2 t minor + major over 2 major, less 2 major, so that the carry is its sign.
    Int remainder;

    LineSteps(Int along, Int across) : major(along), minor(across), remainder(-along) {}

    // The closed form: the minor offset at step t, with the remainder there, so that a line started
    // at its first visible or marked step draws exactly the whole line's pixels. A clipped start of
    // a line of 32-bit ends can need 66 bits.
    Int startat(Int t)
    {
        __extension__ typedef __int128 int128;
        using Wide = std::conditional_t<(sizeof(Int) < sizeof(std::int64_t)), std::int64_t, int128>;
        const Wide start = Wide{2} * t * minor + major, twice = Wide{2} * major;
        remainder = static_cast<Int>(start % twice) - 2 * major;
        return static_cast<Int>(start / twice);
    }

    // count steps: at each, plot() writes the step's pixel and advance(carry) moves to the next,
    // carry telling whether the minor coordinate moves too. Inlined, as every caller's loop is hot.
    template <class Plot, class Advance>
    [[gnu::always_inline]] inline void run(Int count, Plot plot, Advance advance)
    {
        for (Int n = count; n > 0; --n) {
            plot();
            remainder += 2 * minor;
            const bool carry = remainder >= 0;
            remainder -= carry ? 2 * major : 0;
            advance(carry);
        }
    }
};
