#pragma once
// The two numbers that stand in a number field for "no value" (blank) and "cannot be computed"
// (undefined): the units controls write them, the dictionary reads them as empty. One
// definition for every part, so that a stored 0 is never taken for blank.
#include <bit>
#include <cstdint>

namespace NumberMarks {

inline constexpr std::uint64_t kBlankBits = 0x8000000000000001ull;      // -4.94065645841247E-324
inline constexpr std::uint64_t kUndefinedBits = 0x7FEFFFFFFFFFFFE2ull;  // 1.79769313486231E+308

inline constexpr double Blank() { return std::bit_cast<double>(kBlankBits); }
inline constexpr double Undefined() { return std::bit_cast<double>(kUndefinedBits); }
// Recognised by all 64 bits.
inline constexpr bool IsBlank(double v) { return std::bit_cast<std::uint64_t>(v) == kBlankBits; }
inline constexpr bool IsUndefined(double v) { return std::bit_cast<std::uint64_t>(v) == kUndefinedBits; }

}  // namespace NumberMarks
