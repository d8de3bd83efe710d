// The pixels of the golden curves as they were drawn once by the extended recursion on the x87
// unit: the same on every processor, whatever arithmetic the build does them in.
#include "goldencurves.h"
#include "loweredprecision.h"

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
    const LoweredPrecision lowered;
    const std::uint16_t word = LoweredPrecision::controlword();
    ASSERT_TRUE(LoweredPrecision::lowered());
    expectgolden();
    EXPECT_EQ(LoweredPrecision::controlword(), word) << "the arithmetic must put the caller's control word back";
}
#endif
