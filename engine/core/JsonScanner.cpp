// JsonScanner: texts, literals and numbers.
#include "engine/core/JsonScanner.h"

#include <array>

namespace Engine {

bool JsonScanner::Text(std::string_view& out) {
  if (!Take('"')) return false;
  const char* begin = _p;
  while (_p < _end && *_p != '"') {
    const auto c = static_cast<unsigned char>(*_p);
    if (c == '\\' || c < 0x20 || c >= 0x80) return false;
    ++_p;
  }
  if (_p == _end) return false;
  out = {begin, static_cast<size_t>(_p - begin)};
  ++_p;
  return true;
}

bool JsonScanner::Literal(std::string_view word) {
  SkipSpace();
  if (static_cast<size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
  _p += word.size();
  return _p == _end || !((*_p >= 'a' && *_p <= 'z') || IsDigit(*_p));
}

namespace {
// What may stand in a list of numbers: 1 for a number's characters, commas and spaces, 2 and 3
// for the brackets, 0 for anything else.
constexpr auto kListChars = [] {
  std::array<uint8_t, 256> table{};
  for (char c : std::string_view("0123456789,.-+eE \n\r\t")) table[static_cast<unsigned char>(c)] = 1;
  table['['] = 2;
  table[']'] = 3;
  return table;
}();
}  // namespace

bool JsonScanner::SkipNumberLists() {
  SkipSpace();
  if (_p == _end || *_p != '[') return false;
  int depth = 0;
  for (const char* p = _p; p < _end; ++p) {
    const uint8_t kind = kListChars[static_cast<unsigned char>(*p)];
    if (kind == 1) continue;
    if (kind == 0) return false;
    depth += kind == 2 ? 1 : -1;
    if (depth == 0) {
      _p = p + 1;
      return true;
    }
  }
  return false;
}

bool JsonScanner::Whole(int64_t& out) {
  NumberToken t;
  return Number(t) && t.whole && WholeValue(t, out);
}

bool JsonScanner::Real(double& out) {
  NumberToken t;
  if (!Number(t)) return false;
  if (!t.whole) return RealValue(t, out);
  int64_t value = 0;  // a whole number is an integer to a JSON reader
  if (!WholeValue(t, value)) return false;
  out = static_cast<double>(value);
  return true;
}

}  // namespace Engine
