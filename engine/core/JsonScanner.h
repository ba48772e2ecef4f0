// JsonScanner: a byte scanner over JSON text for the quick readers of the bulkiest files
// (meshes, motion sets). It takes the grammar's common forms only: member names and texts
// without escapes and in plain ASCII, numbers read as a JSON library reads them (whole ones
// as integers, others as correctly rounded doubles). Anything else makes a step fail, and the
// caller hands the text to the general reader, which words the problem.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Numbers.h"

namespace Engine {

// A JSON number token as scanned: its digits as one whole number (leading zeros counted in
// `count`), the power of ten they are scaled by, and the sign.
struct NumberToken {
  std::string_view text;
  uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
  bool whole = true;  // no fraction and no exponent
  bool negative = false;
};

class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

  void SkipSpace() { SkipSpace(_p, _end); }
  bool Take(char c) {
    SkipSpace();
    if (_p == _end || *_p != c) return false;
    ++_p;
    return true;
  }
  bool AtEnd() {
    SkipSpace();
    return _p == _end;
  }
  // A text without escapes or bytes past ASCII (a member name or a value).
  bool Text(std::string_view& out);
  bool Text(std::string& out) {
    std::string_view view;
    if (!Text(view)) return false;
    out.assign(view);
    return true;
  }
  bool Literal(std::string_view word);
  bool Bool(bool& out) {
    SkipSpace();
    if (_p < _end && *_p == 't') return (out = true, Literal("true"));
    return (out = false, Literal("false"));
  }
  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, its digits taken on the way.
  bool Number(NumberToken& t);
  // A number as a JSON reader gives it to a real: whole ones through a 64-bit integer. False
  // for a value that is not finite.
  bool Real(double& out);
  bool Float(float& out);
  // "[a, b, ...]" of `min` to `max` numbers into `out`, their count in `count` (the bulk of a
  // mesh: read with the position kept in a register).
  bool Floats(float* out, int min, int max, int& count);
  // A whole number within the range of a 64-bit integer.
  bool Whole(int64_t& out);

  // Passes over a list of numbers or of such lists without reading them (any other value: false).
  bool SkipNumberLists();
  // "[a, b, ...]" with `item` reading each element; an empty list is fine.
  template <class F>
  bool List(F&& item) {
    if (!Take('[')) return false;
    if (Take(']')) return true;
    do {
      if (!item()) return false;
    } while (Take(','));
    return Take(']');
  }
  // "{"name": value, ...}" with `member(name)` reading each value; an empty object is fine.
  template <class F>
  bool Object(F&& member) {
    if (!Take('{')) return false;
    if (Take('}')) return true;
    do {
      std::string_view name;
      if (!Text(name) || !Take(':') || !member(name)) return false;
    } while (Take(','));
    return Take('}');
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static void SkipSpace(const char*& p, const char* end) {
    while (p < end && static_cast<unsigned char>(*p) <= ' ' && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
      ++p;
  }
  static bool ScanNumber(const char*& p, const char* end, NumberToken& t);
  static bool FloatOf(const NumberToken& t, float& out);
  static bool WholeValue(const NumberToken& t, int64_t& out);
  static bool RealValue(const NumberToken& t, double& out);  // false for a value that is not finite
  static bool QuickReal(const NumberToken& t, double& out);
  // One more digit of the token (past 19 they may wrap: the readers check the count).
  static void Digit(const char*& p, NumberToken& t) {
    t.digits = t.digits * 10 + static_cast<uint64_t>(*p - '0');
    ++t.count;
    ++p;
  }
  const char* _p;
  const char* _end;
};

// (inline: the quick readers take every number through these)
// At most 19 digits making a whole number below 2^53, and a power of ten within 22: both are
// exact doubles, so one multiplication or division gives the correctly rounded value (the one
// a full reader gives). False for any other token.
inline bool JsonScanner::QuickReal(const NumberToken& t, double& out) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (t.count > 19 || t.digits > (uint64_t{1} << 53) || t.exponent < -22 || t.exponent > 22) return false;
  double value = static_cast<double>(t.digits);
  value = t.exponent < 0 ? value / kPowers[-t.exponent] : value * kPowers[t.exponent];
  out = t.negative ? -value : value;
  return true;
}

inline bool JsonScanner::Number(NumberToken& t) {
  SkipSpace();
  const char* p = _p;
  const bool ok = ScanNumber(p, _end, t);
  _p = p;
  return ok;
}

inline bool JsonScanner::ScanNumber(const char*& p, const char* end, NumberToken& t) {
  const char* begin = p;
  t = NumberToken{};
  if (p < end && *p == '-') {
    t.negative = true;
    ++p;
  }
  if (p == end || !IsDigit(*p)) return false;
  if (*p == '0') {
    ++p;
    ++t.count;
  } else {
    while (p < end && IsDigit(*p)) Digit(p, t);
  }
  if (p < end && *p == '.') {
    t.whole = false;
    ++p;
    if (p == end || !IsDigit(*p)) return false;
    while (p < end && IsDigit(*p)) {
      Digit(p, t);
      --t.exponent;
    }
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    t.whole = false;
    ++p;
    const bool down = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !IsDigit(*p)) return false;
    int written = 0;
    for (; p < end && IsDigit(*p); ++p) written = std::min(written * 10 + (*p - '0'), 100000);
    t.exponent += down ? -written : written;
  }
  t.text = {begin, static_cast<size_t>(p - begin)};
  return true;
}

inline bool JsonScanner::WholeValue(const NumberToken& t, int64_t& out) {
  if (t.count <= 18) {  // "-0" is 0
    out = t.negative ? -static_cast<int64_t>(t.digits) : static_cast<int64_t>(t.digits);
    return true;
  }
  const auto result = std::from_chars(t.text.data(), t.text.data() + t.text.size(), out);
  return result.ec == std::errc() && result.ptr == t.text.data() + t.text.size();
}

inline bool JsonScanner::RealValue(const NumberToken& t, double& out) {
  if (!QuickReal(t, out)) {
    const std::optional<double> slow = ParseReal(t.text);
    if (!slow) return false;
    out = *slow;
  }
  return std::isfinite(out);
}

inline bool JsonScanner::FloatOf(const NumberToken& t, float& out) {
  if (t.whole) {  // straight from the integer, as a JSON reader converts it
    int64_t value = 0;
    if (!WholeValue(t, value)) return false;
    out = static_cast<float>(value);
    return true;
  }
  double value = 0;
  if (!RealValue(t, value)) return false;
  out = static_cast<float>(value);
  return std::isfinite(out);
}

inline bool JsonScanner::Float(float& out) {
  NumberToken t;
  return Number(t) && FloatOf(t, out);
}

inline bool JsonScanner::Floats(float* out, int min, int max, int& count) {
  const char* p = _p;
  const char* const end = _end;
  count = 0;
  SkipSpace(p, end);
  if (p == end || *p != '[') return false;
  ++p;
  SkipSpace(p, end);
  if (p < end && *p == ']') {
    _p = p + 1;
    return min == 0;
  }
  for (;;) {
    NumberToken t;
    SkipSpace(p, end);
    if (count == max || !ScanNumber(p, end, t) || !FloatOf(t, out[count++])) return false;
    SkipSpace(p, end);
    if (p == end) return false;
    const char c = *p++;
    if (c == ']') break;
    if (c != ',') return false;
  }
  _p = p;
  return count >= min;
}

}  // namespace Engine
