#pragma once

#include <stdexcept>

// Floating-point faults of the curve arithmetic, carrying the message the user sees.
class FloatingPointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidOperation : public FloatingPointError {
public:
    InvalidOperation() : FloatingPointError("Invalid floating point operation") {}
};

class DivisionByZero : public FloatingPointError {
public:
    DivisionByZero() : FloatingPointError("Floating point division by zero") {}
};

class Overflow : public FloatingPointError {
public:
    Overflow() : FloatingPointError("Floating point overflow") {}
};
