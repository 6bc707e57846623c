#pragma once
// Shared pieces of the formula evaluator's files.
namespace mathparser {

// The program's pi: the double nearest to 3.14159265358979, used wherever curves need it.
inline constexpr double kPi = 3.14159265358979;

// A computation that cannot give a finite number.
struct EvalFailure {};

}  // namespace mathparser
