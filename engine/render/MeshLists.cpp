// A byte scanner over the vertex-list form: JSON grammar for the parts it accepts, numbers as
// a JSON library reads them (whole ones as integers, others as correctly rounded doubles), cut to float.
#include "engine/render/MeshLists.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/render/Mesh.h"

namespace Engine {

namespace {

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

// At most 19 digits making a whole number below 2^53, and a power of ten within 22: both are
// exact doubles, so one multiplication or division gives the correctly rounded value (the one
// a full reader gives). False for any other token.
bool QuickReal(const NumberToken& t, double& out) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (t.count > 19 || t.digits > (uint64_t{1} << 53) || t.exponent < -22 || t.exponent > 22) return false;
  double value = static_cast<double>(t.digits);
  value = t.exponent < 0 ? value / kPowers[-t.exponent] : value * kPowers[t.exponent];
  out = t.negative ? -value : value;
  return true;
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

  void SkipSpace() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }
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
  // A member name without escapes.
  bool Name(std::string_view& out) {
    if (!Take('"')) return false;
    const char* begin = _p;
    while (_p < _end && *_p != '"') {
      if (*_p == '\\' || static_cast<unsigned char>(*_p) < 0x20) return false;
      ++_p;
    }
    if (_p == _end) return false;
    out = {begin, static_cast<size_t>(_p - begin)};
    ++_p;
    return true;
  }
  // A JSON number token: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, its digits taken on the way.
  bool Number(NumberToken& t) {
    SkipSpace();
    const char* begin = _p;
    t = NumberToken{};
    if (_p < _end && *_p == '-') {
      t.negative = true;
      ++_p;
    }
    if (_p == _end || !IsDigit(*_p)) return false;
    if (*_p == '0') {
      ++_p;
      ++t.count;
    } else {
      while (_p < _end && IsDigit(*_p)) Digit(t);
    }
    if (_p < _end && *_p == '.') {
      t.whole = false;
      ++_p;
      if (_p == _end || !IsDigit(*_p)) return false;
      while (_p < _end && IsDigit(*_p)) {
        Digit(t);
        --t.exponent;
      }
    }
    if (_p < _end && (*_p == 'e' || *_p == 'E')) {
      t.whole = false;
      ++_p;
      const bool down = _p < _end && *_p == '-';
      if (_p < _end && (*_p == '+' || *_p == '-')) ++_p;
      if (_p == _end || !IsDigit(*_p)) return false;
      int written = 0;
      for (; _p < _end && IsDigit(*_p); ++_p) written = std::min(written * 10 + (*_p - '0'), 100000);
      t.exponent += down ? -written : written;
    }
    t.text = {begin, static_cast<size_t>(_p - begin)};
    return true;
  }
  bool Float(float& out) {
    NumberToken t;
    if (!Number(t)) return false;
    if (t.whole) {  // a whole number is an integer to a JSON reader: "-0" is 0
      int64_t value = 0;
      if (t.count <= 18) {
        value = t.negative ? -static_cast<int64_t>(t.digits) : static_cast<int64_t>(t.digits);
      } else {
        const auto result = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
        if (result.ec != std::errc()) return false;
      }
      out = static_cast<float>(value);
      return true;
    }
    double value = 0;
    if (!QuickReal(t, value)) {
      const std::optional<double> slow = ParseReal(t.text);
      if (!slow) return false;
      value = *slow;
    }
    if (!std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return std::isfinite(out);
  }
  bool Index(uint32_t& out) {
    NumberToken t;
    // ten digits at most: JSON has no leading zeros, so more is past 32 bits
    if (!Number(t) || !t.whole || t.negative || t.count > 10 || t.digits > UINT32_MAX) return false;
    out = static_cast<uint32_t>(t.digits);
    return true;
  }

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

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // One more digit of the token (past 19 they may wrap: QuickReal and Float check the count).
  void Digit(NumberToken& t) {
    t.digits = t.digits * 10 + static_cast<uint64_t>(*_p - '0');
    ++t.count;
    ++_p;
  }
  const char* _p;
  const char* _end;
};

// An array of `min`..`max` numbers into `out`; the count read goes to `count`.
bool Floats(Scanner& in, float* out, int min, int max, int& count) {
  count = 0;
  return in.List([&] { return count < max && in.Float(out[count++]); }) && count >= min;
}

template <class T, int N>
bool Vectors(Scanner& in, std::vector<T>& out) {
  return in.List([&] {
    T v{};
    int count = 0;
    if (!Floats(in, &v.x, N, N, count)) return false;
    out.push_back(v);
    return true;
  });
}

bool Colors(Scanner& in, std::vector<Color>& out) {
  return in.List([&] {
    Color c;
    int count = 0;
    if (!Floats(in, &c.r, 3, 4, count)) return false;
    if (count == 3) c.a = 1;
    out.push_back(c);
    return true;
  });
}

}  // namespace

bool ReadMeshLists(std::string_view text, Mesh& mesh) {
  Scanner in(text);
  if (!in.Take('{')) return false;
  unsigned seen = 0;
  const auto once = [&seen](unsigned bit) {
    if (seen & bit) return false;
    seen |= bit;
    return true;
  };
  if (!in.Take('}')) {
    do {
      std::string_view name;
      if (!in.Name(name) || !in.Take(':')) return false;
      bool ok = false;
      if (name == "positions") {
        ok = once(1) && Vectors<Vec3, 3>(in, mesh.positions);
      } else if (name == "normals") {
        ok = once(2) && Vectors<Vec3, 3>(in, mesh.normals);
      } else if (name == "uvs") {
        ok = once(4) && Vectors<Vec2, 2>(in, mesh.uvs);
      } else if (name == "colors") {
        ok = once(8) && Colors(in, mesh.colors);
      } else if (name == "indices") {
        ok = once(16) && in.List([&] {
          uint32_t index = 0;
          if (!in.Index(index)) return false;
          mesh.indices.push_back(index);
          return true;
        });
      }
      if (!ok) return false;
    } while (in.Take(','));
    if (!in.Take('}')) return false;
  }
  return in.AtEnd();
}

}  // namespace Engine
