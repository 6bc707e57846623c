#pragma once
// The two number helpers of the original run time that the models rely on: Int, the largest whole
// number not above x, and Str, a number's text with a leading blank where a sign would stand.
#include "platform/core/Variant.h"

#include <cmath>

inline double Int(double x) { return std::floor(x); }
inline QString Str(double x) { return x < 0 ? NumberToText(x) : QStringLiteral(" ") + NumberToText(x); }
