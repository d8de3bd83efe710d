/*
 * Checks how an error box's text gets its closing full stop and how its caption is derived from
 * the program's path.
 */
#include "errortext.h"

#include <gtest/gtest.h>

TEST(ErrorText, FullStopAfterACharacterSortingAboveIt)
{
    EXPECT_EQ(errortext("'abc' is not a valid integer value"), "'abc' is not a valid integer value.");
    EXPECT_EQ(errortext("Invalid floating point operation"), "Invalid floating point operation.");
    EXPECT_EQ(errortext("Done."), "Done.");
    EXPECT_EQ(errortext("Why!"), "Why!");
    // An apostrophe (39 in ASCII) sorts below the full stop (46), as '!' (33) does, so nothing is
    // appended.
    EXPECT_EQ(errortext("''"), "''");
    EXPECT_EQ(errortext(""), "");
}

TEST(ErrorText, CaptionIsTheExecutableNameInLowerCaseButTheFirstCharacter)
{
    EXPECT_EQ(errorcaption("/usr/local/bin/uniform-bsplines"), "uniform-bsplines");
    EXPECT_EQ(errorcaption("/opt/Tools/Uniform-BSplines.exe"), "Uniform-bsplines");
    EXPECT_EQ(errorcaption("PROJECT1.EXE"), "Project1");
    // A Windows path gives the same caption on every system.
    EXPECT_EQ(errorcaption("C:\\Program Files\\Uniform B-splines\\UNIFORM-BSPLINES.EXE"), "Uniform-bsplines");
    // Both separators end a directory, and only the final .exe goes, so the inner .v2 stays.
    EXPECT_EQ(errorcaption("D:\\tools/BSpline.v2.exe"), "Bspline.v2");
}
