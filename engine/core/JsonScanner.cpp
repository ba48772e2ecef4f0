// JsonScanner: texts, literals and numbers.
#include "engine/core/JsonScanner.h"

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
