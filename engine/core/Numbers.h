// Number safety and locale-independent number text: saturating cuts and sums,
// strict parsing (fast_float for reals, from_chars for integers), fmt for writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Cuts a real toward zero into the 32-bit range: NaN -> 0, out of range -> the nearest end.
int32_t TruncToInt32(double value);

// a + b clamped to the 32-bit range instead of wrapping.
int32_t SaturatingAdd(int32_t a, int32_t b);
int64_t SaturatingAdd64(int64_t a, int64_t b);

// The whole text must be the number: no spaces, no locale, no trailing characters.
std::optional<double> ParseReal(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);

// Shortest text that reads back to the same value ("0.1", "1e+20"); a point as separator.
std::string RealToText(double value);
// Exactly `decimals` decimals, point separator: FixedText(1.5, 2) == "1.50".
std::string FixedText(double value, int decimals);

}  // namespace Engine
