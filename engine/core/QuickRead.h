// QuickRead: reflected records (ENGINE_FIELDS) read straight from JSON text by the quick
// scanner, with no document in between, for the bulky files read at every start. It takes
// what the strict record reader takes and gives the same values; a member it does not know,
// a member given twice, a value of another kind or a form the scanner leaves to the general
// reader makes it return false, and the caller reads the text the general way (which words
// the problem, if there is one).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonScanner.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine::Json {

template <class T>
bool QuickRead(JsonScanner& in, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    return in.Bool(out);
  } else if constexpr (std::is_integral_v<T>) {
    int64_t v = 0;
    if (!in.Whole(v)) return false;
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min())) return false;
    } else {
      if (v < 0) return false;
    }
    if (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    return in.Float(out);
  } else if constexpr (std::is_same_v<T, double>) {
    return in.Real(out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return in.Text(out);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    float values[3];
    int count = 0;
    if (!in.Floats(values, 3, 3, count)) return false;
    out = {values[0], values[1], values[2]};
    return true;
  } else if constexpr (Detail::IsVector<T>::value) {
    out.clear();
    return in.List([&] {
      out.emplace_back();
      return QuickRead(in, out.back());
    });
  } else if constexpr (Detail::IsStringMap<T>::value) {
    out.clear();
    return in.Object([&](std::string_view name) {
      auto [it, added] = out.try_emplace(std::string(name));
      return added && QuickRead(in, it->second);
    });
  } else if constexpr (HasFields<T>) {
    uint64_t seen = 0;  // which of the first 64 fields were read; a record with more is left to the general reader
    return in.Object([&](std::string_view name) {
      bool read = false, found = false;
      int index = 0;
      out.VisitFields([&](std::string_view field, auto& member) {
        if (!found && field == name) {
          found = true;
          const uint64_t bit = index < 64 ? uint64_t{1} << index : 0;
          read = bit != 0 && !(seen & bit) && QuickRead(in, member);
          seen |= bit;
        }
        ++index;
      });
      return read;
    });
  } else {
    return false;  // a kind only the general reader knows
  }
}

// The whole text as one record; false leaves `out` unspecified.
template <class T>
bool QuickRead(std::string_view text, T& out) {
  JsonScanner in(text);
  return QuickRead(in, out) && in.AtEnd();
}

}  // namespace Engine::Json
