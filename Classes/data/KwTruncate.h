// Cutting the single-precision values of the strength, cost and text rules to whole numbers.
// Inside the range of the target type a value is truncated toward zero; outside it saturates
// at the nearest end of the range, and NaN gives 0, as the device's conversion does. The
// numbers come from the tables and the server's answers, so an absurd value must give an
// absurd but defined result rather than an undefined conversion. Sums of signed totals
// saturate the same way instead of overflowing.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

inline unsigned kwTruncateToUnsigned(double value)
{
    if (std::isnan(value) || value <= 0.0) return 0;
    if (value >= 4294967296.0) return UINT_MAX;
    return static_cast<unsigned>(value);
}

inline int kwTruncateToInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);
}

inline int kwSaturateToInt(std::int64_t value)
{
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

inline int kwAddSaturated(int a, int b) { return kwSaturateToInt(static_cast<std::int64_t>(a) + b); }

inline int kwSubtractSaturated(int a, int b) { return kwSaturateToInt(static_cast<std::int64_t>(a) - b); }
