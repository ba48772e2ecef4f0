// Natural ordering, ASCII case folding and type-name cleaning.
#include "engine/core/Text.h"

#include <memory>

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

namespace {
// Compares, folds, splits and shortens text byte by byte, without using the locale. Ordering and
// case folding rest on the two ASCII helpers here, while the type-name functions start from the
// ABI demangler.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      // One digit is always left, so "000" compares as "0".
      size_t si = i, sj = j;  // skip leading zeros for the value comparison
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      const size_t li = ei - si, lj = ej - sj;
      // Without leading zeros the longer run is the larger number: "9" comes before "10". Nothing
      // is parsed, so long runs cannot overflow.
      if (li != lj) return li < lj;
      const int cmp = a.substr(si, li).compare(b.substr(sj, lj));
      if (cmp != 0) return cmp < 0;
      if ((ei - i) != (ej - j)) return (ei - i) < (ej - j);  // "01" after "1"
      i = ei;
      j = ej;
    } else {
      // Unsigned comparison puts bytes above 127 after ASCII whether or not char is signed.
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  // One side has run out, so the shorter remainder comes first. Equal texts give false, as a
  // strict ordering for sorting needs.
  return (a.size() - i) < (b.size() - j);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // Falls back to the raw name when demangling fails.
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
  const std::string full = DemangledTypeName(type);
  // cut namespaces, but not inside template arguments
  int depth = 0;
  // Moves past each "::" outside angle brackets: "Game::Foo<Game::Bar>" ends with start at 6 and
  // gives "Foo<Game::Bar>".
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    else if (full[i] == '>') --depth;
    else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

// The parts are views into the caller's text, which must outlive them. Empty parts are kept:
// "a,,b" gives three, and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string_view NameBeforeParen(std::string_view name) {
  const size_t at = name.find('(');
  return at == std::string_view::npos ? name : name.substr(0, at);
}

}  // namespace Engine
