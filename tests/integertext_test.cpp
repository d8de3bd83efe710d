/*
 * Pins conversion between text and 32-bit integers in both directions. One table drives the
 * parsing: an entry with a value must convert to it, and one without must throw ConvertError
 * quoting the text unchanged, blanks included. Formatting is checked at zero, on both sides of it
 * and at the lower limit.
 */
#include "integertext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(IntegerText, StrToInt)
{
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;  // none: not an integer
    };
    // Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1, while decimal
    // 2147483648 is out of range. Leading spaces pass; a leading tab or trailing space does not.
    const std::vector<Case> cases = {
        {"3", 3},
        {"  42", 42},
        {"+7", 7},
        {"-1", -1},
        {"0009", 9},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$FF", 255},
        {"$ff", 255},
        {"xA", 10},
        {"X1f", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"  $7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$100000000", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-$1", std::nullopt},
        {"$G", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"abc", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"\t1", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.value) {
            EXPECT_EQ(strtoint(c.text), *c.value) << "'" << c.text << "'";
        } else {
            try {
                strtoint(c.text);
                // Reached only if nothing was thrown; the remaining cases still run.
                ADD_FAILURE() << "'" << c.text << "' converted";
            } catch (const ConvertError& e) {
                EXPECT_EQ(e.what(), "'" + c.text + "' is not a valid integer value");
            }
        }
    }
}

TEST(IntegerText, IntToStr)
{
    EXPECT_EQ(inttostr(0), "0");
    EXPECT_EQ(inttostr(-1), "-1");
    EXPECT_EQ(inttostr(200), "200");
    EXPECT_EQ(inttostr(-2147483647 - 1), "-2147483648");
}
