// Number helpers: saturation, strict parsing and formatting.
#include "engine/core/Numbers.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

// The order of the tests matters: NaN compares false with both limits and would otherwise reach
// the cast, which is undefined for NaN and for values out of range. -1.9 becomes -1.
int32_t TruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);  // in range: the cast cuts toward zero
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Two 32-bit values cannot overflow a 64-bit sum, so the range test sees the true result.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

int64_t SaturatingAdd64(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Overflow needs both operands to have the same sign, so the sign of b alone tells which end was
  // passed.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

namespace {

template <class T>
std::optional<T> ParseRealAs(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* last = first + text.size();
  // A lone "+" leaves an empty range here, which the parser rejects.
  if (*first == '+') ++first;  // fast_float refuses a leading '+'; tables may write one
  T value{};
  auto result = fast_float::from_chars(first, last, value);
  // Requiring the parser to stop at the very end rejects trailing text, so "1.5x" gives nothing.
  if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
  return value;
}

template <class T>
std::optional<T> ParseIntAs(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes no leading plus, so it is skipped; a lone "+" is left in place and fails
  // below.
  if (*first == '+' && text.size() > 1) ++first;
  T value{};
  auto result = std::from_chars(first, last, value);
  // Overflow is an error too, not a clamp: "3000000000" fails as int32_t but parses as int64_t.
  if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) { return ParseRealAs<double>(text); }
// Parsed directly as float, which avoids rounding twice by way of double.
std::optional<float> ParseFloat(std::string_view text) { return ParseRealAs<float>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseIntAs<int64_t>(text); }
std::optional<int32_t> ParseInt32(std::string_view text) { return ParseIntAs<int32_t>(text); }

std::string RealToText(double value) { return fmt::format("{}", value); }

std::string FixedText(double value, int decimals) { return fmt::format("{:.{}f}", value, decimals); }

}  // namespace Engine
