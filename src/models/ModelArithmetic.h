#pragma once
// Arithmetic of the numeric models with the original run time's errors: a division by zero, the
// logarithm or root of a number out of range and a result too large raise VbError as the models'
// handlers expect them, instead of giving infinities or NaN silently.
#include "platform/core/VbError.h"

#include <cmath>

namespace modModels {

// π as the models take it.
inline constexpr double Pi = 3.14159;

inline constexpr long ErrSubscript = 9;
inline constexpr long ErrDivisionByZero = 11;

[[noreturn]] inline void RaiseSubscript() { throw VbError(ErrSubscript, QStringLiteral("Subscript out of range")); }
[[noreturn]] inline void RaiseOverflow() { throw VbError(VbError::Overflow, QStringLiteral("Overflow")); }
[[noreturn]] inline void RaiseInvalidCall()
{
    throw VbError(VbError::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
}

inline double Checked(double x)
{
    if (!std::isfinite(x))
        RaiseOverflow();
    return x;
}

inline double Div(double a, double b)
{
    if (b == 0) {
        if (a == 0)
            RaiseOverflow();
        throw VbError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    }
    return Checked(a / b);
}

inline double Ln(double x)
{
    if (!(x > 0))
        RaiseInvalidCall();
    return std::log(x);
}

inline double Sqr(double x)
{
    if (x < 0 || std::isnan(x))
        RaiseInvalidCall();
    return std::sqrt(x);
}

// x ^ y: a negative base with a fractional exponent is refused.
inline double Pow(double x, double y)
{
    if (x < 0 && y != std::floor(y))
        RaiseInvalidCall();
    if (x == 0 && y < 0)
        throw VbError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    return Checked(std::pow(x, y));
}

inline double Sq(double x) { return Checked(x * x); }

}  // namespace modModels
