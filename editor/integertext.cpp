/*
 * Converts between text and signed 32-bit integers: strtoint picks the base from the prefix, a
 * shared digit loop checks characters and range, and a rejected text is thrown back whole in a
 * ConvertError.
 */
#include "integertext.h"

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value")
{
}

namespace {

int hexdigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits from position i to the end in the given base, at most limit; false on anything else.
bool digits(const std::string& text, std::size_t i, int base, std::uint64_t limit, std::uint64_t& value)
{
    // An empty run of digits fails, so "$", "0x" and a lone "-" are rejected.
    if (i >= text.size())
        return false;
    value = 0;
    for (; i < text.size(); ++i) {
        const int d = hexdigit(text[i]);
        if (d < 0 || d >= base)
            return false;
        value = value * base + d;
        // Checked after each digit, so value stays within 32 bits before the next multiplication
        // and cannot wrap, however long the text.
        if (value > limit)
            return false;
    }
    return true;
}

} // namespace

std::int32_t strtoint(const std::string& text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        throw ConvertError(text);
    std::uint64_t value = 0;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
        (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))) {
        i += text[i] == '0' ? 2 : 1;
        if (!digits(text, i, 16, 0xFFFFFFFFu, value))
            throw ConvertError(text);
        // The bit pattern is kept: "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" fails.
    if (!digits(text, i, 10, negative ? 2147483648u : 2147483647u, value))
        throw ConvertError(text);
    // Negated in 64 bits, since 2147483648 does not fit the result type.
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

std::string inttostr(std::int32_t value) { return std::to_string(value); }
