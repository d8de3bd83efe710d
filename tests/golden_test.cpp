// The pixels of the golden curves as they were drawn once by the extended recursion on the x87
// unit: the same on every processor, whatever arithmetic the build does them in.
#include "goldencurves.h"
#include "x87precision.h"

#include <gtest/gtest.h>

#include <sstream>

extern const char goldenpixels[];  // tests/data/golden.txt

namespace {

std::vector<std::string> goldenlines()
{
    std::vector<std::string> lines;
    std::istringstream in(goldenpixels);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

void expectgolden()
{
    const std::vector<GoldenCurve> curves = goldencurves();
    const std::vector<std::string> lines = goldenlines();
    ASSERT_EQ(lines.size(), curves.size()) << "tests/data/golden.txt does not pin every golden curve";
    for (std::size_t c = 0; c < curves.size(); ++c)
        EXPECT_EQ(goldenline(curves[c], sampledpixels(curves[c])), lines[c]) << "golden curve " << c;
}

} // namespace

TEST(Golden, EveryCurveHasItsPinnedPixels) { expectgolden(); }

#ifdef UNIFORM_BSPLINES_X87
// Lowered to 53 bits, the x87 unit would round every extended operation as double does; the
// arithmetic must hold its own precision regardless.
TEST(Golden, PixelsHoldWhenTheX87PrecisionIsLowered)
{
    std::uint16_t saved, lowered;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    lowered = static_cast<std::uint16_t>((saved & ~0x0300) | 0x0200);
    __asm__ volatile("fldcw %0" : : "m"(lowered) : "memory");
    // Proof that the precision really is lowered: 1 + 2^-60 rounds to 1 at 53 bits.
    volatile extended one = 1, tiny = 0x1p-60;
    const bool lowerednow = one + tiny == one;
    expectgolden();
    std::uint16_t after;
    __asm__ volatile("fnstcw %0" : "=m"(after));
    __asm__ volatile("fldcw %0" : : "m"(saved) : "memory");
    EXPECT_TRUE(lowerednow);
    EXPECT_EQ(after, lowered) << "the arithmetic must put the caller's control word back";
}
#endif
