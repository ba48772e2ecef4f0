// JSON records on nlohmann-json: values and reflected records (ENGINE_FIELDS) written
// compactly under their exact member names, read strictly (a member of the wrong type is an
// error naming it), missing members keeping their defaults, unknown members ignored.
// Non-finite reals are refused: a record that would write NaN fails and writes nothing.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine::Json {

using Value = nlohmann::json;

// Where a read or write went wrong: "items[2].id: expected a number, got string".
struct Error {
  std::string where;
  std::string what;
  // `what` doubles as the failure flag, so a failure must come with a non-empty message.
  bool Failed() const { return !what.empty(); }
  // An empty path means the top-level value itself, which has no member to name.
  std::string Text() const { return where.empty() ? what : "member '" + where + "': " + what; }
};

std::string_view KindName(const Value& value);

// Parses text, reporting where it broke ("line 3, column 7: ...").
std::optional<Value> Parse(std::string_view text, std::string* error);

struct ReadPolicy {
  bool unknownMembersAreErrors = false;  // records ignore them; scene files report them
};

// ---- reading ----
template <class T>
bool Read(const Value& json, T& out, Error& error, const ReadPolicy& policy = {}, const std::string& where = {});

namespace Detail {

// Keeps only the first failure, so an outer level cannot overwrite the more exact inner path.
// Returns false so that callers can write "return Fail(...)".
inline bool Fail(Error& error, const std::string& where, std::string what) {
  if (!error.Failed()) {
    error.where = where;
    error.what = std::move(what);
  }
  return false;
}

// Extends a path by a member: an empty path and "pos" give "pos", then "pos" and "x" give "pos.x".
inline std::string Member(const std::string& where, std::string_view name) {
  return where.empty() ? std::string(name) : where + "." + std::string(name);
}

inline std::string Index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// These traits let Read and Write pick a branch at compile time from the shape of a type.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
// Only maps keyed by std::string match, as JSON object keys are text.
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Reads `count` numbers into consecutive values. Callers pass the address of a first component, so
// the type must keep its components adjacent and in the order of `names`. An array must have
// exactly `count` elements; an object may leave some out.
template <class T>
bool ReadFloats(const Value& json, T* values, size_t count, const char* const* names, Error& error,
                const std::string& where) {
  if (json.is_array()) {
    if (json.size() != count) return Fail(error, where, "expected " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) {
      if (!json[i].is_number()) return Fail(error, Index(where, i), "expected a number, got " + std::string(KindName(json[i])));
      // Elements before a bad one are already stored when the read fails; FromText shields its
      // caller from that by reading into a copy.
      values[i] = json[i].template get<T>();
    }
    return true;
  }
  if (json.is_object()) {
    for (size_t i = 0; i < count; ++i) {
      auto it = json.find(names[i]);
      // An absent component keeps its value: {"y": 2} read onto (1, 1, 1) gives (1, 2, 1).
      if (it == json.end()) continue;
      if (!it->is_number()) return Fail(error, Member(where, names[i]), "expected a number, got " + std::string(KindName(*it)));
      values[i] = it->template get<T>();
    }
    return true;
  }
  return Fail(error, where, "expected an array of numbers, got " + std::string(KindName(json)));
}

}  // namespace Detail

// Picks one branch per type at compile time and recurses for nested values, growing `where` on the
// way. The order of the branches matters: bool is also an integral type, and a NamedEnum also an
// enum, so the narrower test comes first.
template <class T>
bool Read(const Value& json, T& out, Error& error, const ReadPolicy& policy, const std::string& where) {
  using namespace Detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return Fail(error, where, "expected true or false, got " + std::string(KindName(json)));
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    // True for signed and unsigned integers alike; 1.0 is stored as a real and is refused even
    // though it has no fraction.
    if (!json.is_number_integer()) return Fail(error, where, "expected a whole number, got " + std::string(KindName(json)));
    // Unsigned values are compared as uint64_t, since those above the int64_t maximum would not
    // survive a signed read.
    if (json.is_number_unsigned()) {
      const auto v = json.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Fail(error, where, "number out of range");
      out = static_cast<T>(v);
    } else {
      const auto v = json.get<int64_t>();
      // For an 8-bit signed T, -129 is below -128 and fails; for an unsigned T the minimum is 0,
      // so -1 fails. The v > 0 test keeps a negative number from being cast to a huge unsigned
      // one.
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return Fail(error, where, "number out of range");
      out = static_cast<T>(v);
    }
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    // Whole numbers pass as well, so 1 is read as 1.0.
    if (!json.is_number()) return Fail(error, where, "expected a number, got " + std::string(KindName(json)));
    out = json.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return Fail(error, where, "expected text, got " + std::string(KindName(json)));
    out = json.get<std::string>();
    return true;
  } else if constexpr (NamedEnum<T>) {
    // Accepts a member's name or its number, and refuses either when the lookup finds no member.
    if (json.is_string()) {
      auto v = EnumFromName<T>(json.get<std::string>());
      if (!v) return Fail(error, where, "'" + json.get<std::string>() + "' is not a member");
      out = *v;
      return true;
    }
    if (json.is_number_integer()) {
      auto v = EnumFromValue<T>(json.get<long long>());
      if (!v) return Fail(error, where, std::to_string(json.get<long long>()) + " is not a member's value");
      out = *v;
      return true;
    }
    return Fail(error, where, "expected a member name, got " + std::string(KindName(json)));
  } else if constexpr (std::is_enum_v<T>) {
    // Without a name table there is only the number to go by, and it is cast directly.
    if (!json.is_number_integer()) return Fail(error, where, "expected a whole number, got " + std::string(KindName(json)));
    out = static_cast<T>(json.get<long long>());
    return true;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    static const char* const names[] = {"x", "y"};
    return ReadFloats(json, &out.x, 2, names, error, where);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    static const char* const names[] = {"x", "y", "z"};
    return ReadFloats(json, &out.x, 3, names, error, where);
  } else if constexpr (std::is_same_v<T, Vec4>) {
    static const char* const names[] = {"x", "y", "z", "w"};
    return ReadFloats(json, &out.x, 4, names, error, where);
  } else if constexpr (std::is_same_v<T, Color>) {
    static const char* const names[] = {"r", "g", "b", "a"};
    // Three numbers mean an opaque colour: [1, 0, 0] sets a to 1 and then reads r, g and b. The
    // object form instead keeps the current a when it is left out.
    if (json.is_array() && json.size() == 3) {
      out.a = 1;
      return ReadFloats(json, &out.r, 3, names, error, where);
    }
    return ReadFloats(json, &out.r, 4, names, error, where);
  } else if constexpr (std::is_same_v<T, Quat>) {
    // three numbers are euler degrees, four a quaternion
    if (json.is_array() && json.size() == 3) {
      Vec3 e;
      static const char* const names[] = {"x", "y", "z"};
      if (!ReadFloats(json, &e.x, 3, names, error, where)) return false;
      out = Quat::FromEuler(e);
      return true;
    }
    // An object is taken as quaternion components, never as euler angles; only a list of three
    // means angles.
    static const char* const names[] = {"x", "y", "z", "w"};
    return ReadFloats(json, &out.x, 4, names, error, where);
  } else if constexpr (IsOptional<T>::value) {
    // An explicit null empties the optional, while a member missing from the record never gets
    // here and keeps its default.
    if (json.is_null()) {
      out.reset();
      return true;
    }
    // Starts from a fresh value, so members missing in the JSON take the type's defaults rather
    // than what `out` held. `out` changes only on success.
    typename T::value_type v{};
    if (!Read(json, v, error, policy, where)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsSharedPtr<T>::value) {
    // a shared part (clones share it): read into a fresh object
    if (json.is_null()) {
      out.reset();
      return true;
    }
    // Writing through the old pointer would change the object for everyone else who holds it.
    auto made = std::make_shared<typename T::element_type>();
    if (!Read(json, *made, error, policy, where)) return false;
    out = std::move(made);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return Fail(error, where, "expected a list, got " + std::string(KindName(json)));
    // Parentheses make json.size() default elements; braces could be taken as an element list. The
    // JSON list replaces the old contents as a whole, without merging by index.
    T items(json.size());
    for (size_t i = 0; i < json.size(); ++i)
      if (!Read(json[i], items[i], error, policy, Index(where, i))) return false;
    out = std::move(items);
    return true;
  } else if constexpr (IsArray<T>::value) {
    // The length is fixed by the type, so a shorter or longer list is an error. Elements are read
    // in place, and record members missing from one keep their current values.
    if (!json.is_array() || json.size() != out.size())
      return Fail(error, where, "expected a list of " + std::to_string(out.size()));
    for (size_t i = 0; i < out.size(); ++i)
      if (!Read(json[i], out[i], error, policy, Index(where, i))) return false;
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!json.is_object()) return Fail(error, where, "expected an object, got " + std::string(KindName(json)));
    // Built aside and moved in at the end, so keys absent from the JSON disappear from `out` and a
    // failure leaves it untouched.
    T items;
    for (auto it = json.begin(); it != json.end(); ++it)
      if (!Read(it.value(), items[it.key()], error, policy, Member(where, it.key()))) return false;
    out = std::move(items);
    return true;
  } else if constexpr (HasFields<T>) {
    if (!json.is_object()) return Fail(error, where, "expected an object, got " + std::string(KindName(json)));
    // The visit has no early exit here, so once a member fails `ok` turns the remaining visits
    // into no-ops.
    bool ok = true;
    size_t known = 0;
    out.VisitFields([&](std::string_view name, auto& member) {
      if (!ok) return;
      auto it = json.find(name);
      if (it == json.end()) return;  // missing: keep the default
      // Counts the JSON members that matched a field, for comparison with the object's size below.
      ++known;
      ok = Read(*it, member, error, policy, Member(where, name));
    });
    // Equal counts mean that every JSON member was matched, so the search by name runs only when
    // something is left over: 3 members with 2 known leaves one to find. The first unknown in key
    // order is reported.
    if (ok && policy.unknownMembersAreErrors && known != json.size()) {
      for (auto it = json.begin(); it != json.end(); ++it) {
        bool found = false;
        out.VisitFields([&](std::string_view name, auto&) { found = found || name == it.key(); });
        if (!found) return Fail(error, Member(where, it.key()), "unknown member");
      }
    }
    return ok;
  } else {
    // The condition depends on T, so it fires only when Read is instantiated for an unsupported
    // type; a plain false could be rejected at once.
    static_assert(sizeof(T) == 0, "no JSON reading for this type");
  }
}

// ---- writing ----
// Members are written in the order the record lists them (J is nlohmann::ordered_json for
// saved records); reals in their shortest round-trip form.
template <class T, class J>
bool Write(const T& value, J& json, Error& error, const std::string& where = {});

namespace Detail {
double ShortestFloat(float value);  // 0.1f is written 0.1, not 0.10000000149011612
}  // namespace Detail

// Mirrors Read, but may leave `json` partly filled on failure, so the result is usable only when
// it returns true.
template <class T, class J>
bool Write(const T& value, J& json, Error& error, const std::string& where) {
  using namespace Detail;
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
    json = value;
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    // JSON has no NaN or infinity, and the library would dump them as null, which a real member
    // could not read back.
    if (!std::isfinite(value)) return Fail(error, where, "not a finite number");
    // The library holds reals as double; a float goes through ShortestFloat so that widening adds
    // no stray digits.
    if constexpr (std::is_same_v<T, float>) {
      json = ShortestFloat(value);
    } else {
      json = value;
    }
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    json = static_cast<long long>(value);  // records keep enums as numbers
    return true;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    // json["x"] turns a null value into an object, so callers pass a fresh one. The && chain stops
    // at the first failure and fixes the member order when J keeps insertion order.
    return Write(value.x, json["x"], error, Member(where, "x")) && Write(value.y, json["y"], error, Member(where, "y"));
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return Write(value.x, json["x"], error, Member(where, "x")) && Write(value.y, json["y"], error, Member(where, "y")) &&
           Write(value.z, json["z"], error, Member(where, "z"));
  } else if constexpr (std::is_same_v<T, Color>) {
    return Write(value.r, json["r"], error, Member(where, "r")) && Write(value.g, json["g"], error, Member(where, "g")) &&
           Write(value.b, json["b"], error, Member(where, "b")) && Write(value.a, json["a"], error, Member(where, "a"));
  } else if constexpr (IsOptional<T>::value) {
    // Null is what Read turns back into an empty optional.
    if (!value) {
      json = nullptr;
      return true;
    }
    return Write(*value, json, error, where);
  } else if constexpr (IsSharedPtr<T>::value) {
    if (!value) {
      json = nullptr;
      return true;
    }
    // The object is written in place of the pointer, so two members sharing one object write it
    // twice and are read back as separate objects.
    return Write(*value, json, error, where);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    // Set before the loop so that an empty list is written as [] and not as null.
    json = J::array();
    for (size_t i = 0; i < value.size(); ++i) {
      J item;
      if (!Write(value[i], item, error, Index(where, i))) return false;
      json.push_back(std::move(item));
    }
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    // As with lists, an empty map must come out as {} for Read to accept it.
    json = J::object();
    for (const auto& [key, item] : value)
      if (!Write(item, json[key], error, Member(where, key))) return false;
    return true;
  } else if constexpr (HasFields<T>) {
    json = J::object();
    bool ok = true;
    value.VisitFields([&](std::string_view name, const auto& member) {
      // The reference from json[...] is finished with before the next member is added; in an
      // ordered_json that insertion may move the earlier members.
      if (ok) ok = Write(member, json[std::string(name)], error, Member(where, name));
    });
    return ok;
  } else {
    static_assert(sizeof(T) == 0, "no JSON writing for this type");
  }
}

// ---- text ----
// Compact JSON text of the value, or nothing (with *error set) when it cannot be written.
template <class T>
std::optional<std::string> ToText(const T& value, Error* error = nullptr) {
  // Collected locally because `error` may be null; the caller's Error is touched only on failure.
  Error local;
  nlohmann::ordered_json json;
  if (!Write(value, json, local)) {
    if (error) *error = local;
    return std::nullopt;
  }
  // Without an indent argument dump puts everything on one line.
  return json.dump();
}

// Parses the text into `out`; on failure `out` keeps what it had and *error says why.
template <class T>
bool FromText(std::string_view text, T& out, Error* error = nullptr, const ReadPolicy& policy = {}) {
  Error local;
  // Holds the line and column text from Parse, not a member path, so it goes into `what`.
  std::string where;
  auto json = Parse(text, &where);
  if (!json) {
    local.what = "not valid JSON: " + where;
    if (error) *error = local;
    return false;
  }
  // Reading into a copy of `out` does two jobs: members missing in the text keep the values `out`
  // had, and a failure halfway leaves `out` as it was. T must therefore be copyable.
  T parsed = out;
  if (!Read(*json, parsed, local, policy)) {
    if (error) *error = local;
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace Engine::Json
