#pragma once
// Value tests shared by the standard curve's sources.
#include "platform/core/Variant.h"

#include <bit>
#include <cstdint>

namespace stdcurve {

// The value a symbol holds while it has not been given one.
inline bool IsMissing(double v) { return std::bit_cast<std::uint64_t>(v) == 0x8000000000000001ULL; }

// Null or Empty.
inline bool Blank(const Variant& v) { return IsEmpty(v) || IsNull(v); }

}  // namespace stdcurve
