// Integer arithmetic for gold and the float-to-integer conversions of the formulas, without wrap-around
// or undefined behaviour.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace game::SafeMath {

/// a + b, or the u64 maximum when the sum does not fit.
inline uint64_t SatAdd(uint64_t a, uint64_t b) {
    uint64_t r;
    return __builtin_add_overflow(a, b, &r) ? std::numeric_limits<uint64_t>::max() : r;
}

/// a * b, or the u64 maximum when the product does not fit.
inline uint64_t SatMul(uint64_t a, uint64_t b) {
    uint64_t r;
    return __builtin_mul_overflow(a, b, &r) ? std::numeric_limits<uint64_t>::max() : r;
}

/// a + b for the int counters of save data: the nearest int limit instead of signed overflow, since a
/// stored counter may hold anything.
inline int SatAddInt(int a, int b) {
    int r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

/// The whole part of v as int: NaN gives 0, values past the int range give its nearest limit.
inline int32_t TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

/// The whole part of v as int64: NaN gives 0, values past the range give its nearest limit.
inline int64_t TruncToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

/// The whole part of v as u64: NaN gives 0, too large gives the maximum; a negative value takes the
/// signed conversion (its two's complement), as the price formulas define it.
inline uint64_t TruncToU64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
    if (v >= 0) return static_cast<uint64_t>(v);
    return static_cast<uint64_t>(TruncToInt64(v));
}

} // namespace game::SafeMath
