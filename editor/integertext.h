#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A text that is not an integer, with the message the user sees.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text);
};

// Leading spaces, then an optional sign with decimal digits (signed 32-bit), or hexadecimal
// digits after "$", "x", "X", "0x" or "0X" (any 32-bit pattern); nothing may follow.
std::int32_t strtoint(const std::string& text);
std::string inttostr(std::int32_t value);
