#pragma once
// Integer arithmetic shared by every area.
//  - roundHalfEven: "round" of the program, to nearest with halves to even (banker's rounding);
//  - divTrunc: integer division truncating toward zero (C++'s own for ints, named for clarity).
#include <cmath>
#include <cstdint>

namespace platform {

inline std::int64_t roundHalfEven(double v)
{
    return static_cast<std::int64_t>(std::nearbyint(v)); // default FE_TONEAREST is halves to even
}

inline int roundi(double v)
{
    return static_cast<int>(roundHalfEven(v));
}

template <typename T>
constexpr T divTrunc(T a, T b)
{
    return a / b; // C++ integer division truncates toward zero
}

} // namespace platform
