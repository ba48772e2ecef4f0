// Field reflection: ENGINE_FIELDS(a, b, c) inside a class or struct lists its fields under
// their own names for the JSON records, for scene and template files and for copies.
// It generates  template <class V> void VisitFields(V&& v)  calling  v("a", a); v("b", b); ...
// ENGINE_FIELDS_EXTEND(Base, x) visits Base's fields first.
// ENGINE_ENUM(Type, A, B, C) after an enum names its members for files and for ParseEnum.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Text.h"

// ---- a FOR_EACH over up to 64 arguments ----
#define ENGINE_PP_EXPAND(x) x
// Counts its arguments by putting them in front of the numbers 64 down to 1 and taking whatever
// lands in position 65. With three arguments the numbers shift right by three, and position 65
// holds 3. An empty list still counts as one argument.
#define ENGINE_PP_NARG(...) ENGINE_PP_NARG_I(__VA_ARGS__, ENGINE_PP_RSEQ())
// This extra step lets ENGINE_PP_RSEQ() expand into separate arguments before ENGINE_PP_ARG_N
// matches them. ENGINE_PP_EXPAND forces a further scan for preprocessors that pass __VA_ARGS__ on
// as a single argument.
#define ENGINE_PP_NARG_I(...) ENGINE_PP_EXPAND(ENGINE_PP_ARG_N(__VA_ARGS__))
// Discards 64 arguments and yields the next. With more than 64 items in the list, N would be one
// of the items instead of a count, so the limit is fixed here.
#define ENGINE_PP_ARG_N(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                        _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38,   \
                        _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56,   \
                        _57, _58, _59, _60, _61, _62, _63, _64, N, ...)                                             \
  N
// Must run down from 64 without gaps and stay in step with the parameter list above, or each count
// comes out wrong.
#define ENGINE_PP_RSEQ()                                                                                              \
  64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, \
      35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, \
      6, 5, 4, 3, 2, 1
// The ## operator does not expand its operands. Going through a second macro expands them first,
// so ENGINE_FE_ joins the computed number rather than the text ENGINE_PP_NARG.
#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT_I(a, b)
#define ENGINE_PP_CAT_I(a, b) a##b
// Calls m(d, x) for each x in order, with d passed along unchanged. The count picks the starting
// macro: two items select ENGINE_FE_2, which handles the first and hands the rest to ENGINE_FE_1.
// Nothing is put between the calls, so m has to supply its own semicolon or comma.
#define ENGINE_FOR_EACH(m, d, ...) ENGINE_PP_EXPAND(ENGINE_PP_CAT(ENGINE_FE_, ENGINE_PP_NARG(__VA_ARGS__))(m, d, __VA_ARGS__))
#define ENGINE_FE_1(m, d, x) m(d, x)
// A macro cannot expand itself recursively, so each length has its own macro that peels off one
// item and passes the remainder to the next shorter one.
#define ENGINE_FE_2(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_1(m, d, __VA_ARGS__))
#define ENGINE_FE_3(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_2(m, d, __VA_ARGS__))
#define ENGINE_FE_4(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_3(m, d, __VA_ARGS__))
#define ENGINE_FE_5(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_4(m, d, __VA_ARGS__))
#define ENGINE_FE_6(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_5(m, d, __VA_ARGS__))
#define ENGINE_FE_7(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_6(m, d, __VA_ARGS__))
#define ENGINE_FE_8(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_7(m, d, __VA_ARGS__))
#define ENGINE_FE_9(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_8(m, d, __VA_ARGS__))
#define ENGINE_FE_10(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_9(m, d, __VA_ARGS__))
#define ENGINE_FE_11(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_10(m, d, __VA_ARGS__))
#define ENGINE_FE_12(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_11(m, d, __VA_ARGS__))
#define ENGINE_FE_13(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_12(m, d, __VA_ARGS__))
#define ENGINE_FE_14(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_13(m, d, __VA_ARGS__))
#define ENGINE_FE_15(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_14(m, d, __VA_ARGS__))
#define ENGINE_FE_16(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_15(m, d, __VA_ARGS__))
#define ENGINE_FE_17(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_16(m, d, __VA_ARGS__))
#define ENGINE_FE_18(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_17(m, d, __VA_ARGS__))
#define ENGINE_FE_19(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_18(m, d, __VA_ARGS__))
#define ENGINE_FE_20(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_19(m, d, __VA_ARGS__))
#define ENGINE_FE_21(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_20(m, d, __VA_ARGS__))
#define ENGINE_FE_22(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_21(m, d, __VA_ARGS__))
#define ENGINE_FE_23(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_22(m, d, __VA_ARGS__))
#define ENGINE_FE_24(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_23(m, d, __VA_ARGS__))
#define ENGINE_FE_25(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_24(m, d, __VA_ARGS__))
#define ENGINE_FE_26(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_25(m, d, __VA_ARGS__))
#define ENGINE_FE_27(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_26(m, d, __VA_ARGS__))
#define ENGINE_FE_28(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_27(m, d, __VA_ARGS__))
#define ENGINE_FE_29(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_28(m, d, __VA_ARGS__))
#define ENGINE_FE_30(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_29(m, d, __VA_ARGS__))
#define ENGINE_FE_31(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_30(m, d, __VA_ARGS__))
#define ENGINE_FE_32(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_31(m, d, __VA_ARGS__))
#define ENGINE_FE_33(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_32(m, d, __VA_ARGS__))
#define ENGINE_FE_34(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_33(m, d, __VA_ARGS__))
#define ENGINE_FE_35(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_34(m, d, __VA_ARGS__))
#define ENGINE_FE_36(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_35(m, d, __VA_ARGS__))
#define ENGINE_FE_37(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_36(m, d, __VA_ARGS__))
#define ENGINE_FE_38(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_37(m, d, __VA_ARGS__))
#define ENGINE_FE_39(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_38(m, d, __VA_ARGS__))
#define ENGINE_FE_40(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_39(m, d, __VA_ARGS__))
#define ENGINE_FE_41(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_40(m, d, __VA_ARGS__))
#define ENGINE_FE_42(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_41(m, d, __VA_ARGS__))
#define ENGINE_FE_43(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_42(m, d, __VA_ARGS__))
#define ENGINE_FE_44(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_43(m, d, __VA_ARGS__))
#define ENGINE_FE_45(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_44(m, d, __VA_ARGS__))
#define ENGINE_FE_46(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_45(m, d, __VA_ARGS__))
#define ENGINE_FE_47(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_46(m, d, __VA_ARGS__))
#define ENGINE_FE_48(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_47(m, d, __VA_ARGS__))
#define ENGINE_FE_49(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_48(m, d, __VA_ARGS__))
#define ENGINE_FE_50(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_49(m, d, __VA_ARGS__))
#define ENGINE_FE_51(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_50(m, d, __VA_ARGS__))
#define ENGINE_FE_52(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_51(m, d, __VA_ARGS__))
#define ENGINE_FE_53(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_52(m, d, __VA_ARGS__))
#define ENGINE_FE_54(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_53(m, d, __VA_ARGS__))
#define ENGINE_FE_55(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_54(m, d, __VA_ARGS__))
#define ENGINE_FE_56(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_55(m, d, __VA_ARGS__))
#define ENGINE_FE_57(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_56(m, d, __VA_ARGS__))
#define ENGINE_FE_58(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_57(m, d, __VA_ARGS__))
#define ENGINE_FE_59(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_58(m, d, __VA_ARGS__))
#define ENGINE_FE_60(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_59(m, d, __VA_ARGS__))
#define ENGINE_FE_61(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_60(m, d, __VA_ARGS__))
#define ENGINE_FE_62(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_61(m, d, __VA_ARGS__))
#define ENGINE_FE_63(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_62(m, d, __VA_ARGS__))
// The longest chain. Raising the limit means adding further steps here and extending both
// ENGINE_PP_ARG_N and ENGINE_PP_RSEQ by the same amount.
#define ENGINE_FE_64(m, d, x, ...) m(d, x) ENGINE_PP_EXPAND(ENGINE_FE_63(m, d, __VA_ARGS__))

// ---- fields ----
#define ENGINE_VISIT_ONE(v, field) v(#field, field);
// ENGINE_FIELDS(hp, name) makes VisitFields run v("hp", hp); v("name", name);. The non-const
// overload hands out writable members, the const one read-only members. The functions take the
// access level of the place where the macro stands, so it belongs in a public section. The
// visitor's return value is ignored and a visit cannot stop early, which is why QuickRead tracks
// its progress in captured flags.
#define ENGINE_FIELDS(...)                                   \
  template <class EngineVisitor>                             \
  void VisitFields(EngineVisitor&& v) {                      \
    ENGINE_FOR_EACH(ENGINE_VISIT_ONE, v, __VA_ARGS__)        \
  }                                                          \
  template <class EngineVisitor>                             \
  void VisitFields(EngineVisitor&& v) const {                \
    ENGINE_FOR_EACH(ENGINE_VISIT_ONE, v, __VA_ARGS__)        \
  }
// The VisitFields generated here hides the one in Base, hence the explicit call. Base's fields
// come first and count towards the position QuickRead gives each field; from the 65th on, that
// reader refuses the member, even if each single macro list is within its own limit.
#define ENGINE_FIELDS_EXTEND(Base, ...)                      \
  template <class EngineVisitor>                             \
  void VisitFields(EngineVisitor&& v) {                      \
    Base::VisitFields(v);                                    \
    ENGINE_FOR_EACH(ENGINE_VISIT_ONE, v, __VA_ARGS__)        \
  }                                                          \
  template <class EngineVisitor>                             \
  void VisitFields(EngineVisitor&& v) const {                \
    Base::VisitFields(v);                                    \
    ENGINE_FOR_EACH(ENGINE_VISIT_ONE, v, __VA_ARGS__)        \
  }

namespace Engine {

// A visitor that accepts a field of any type and does nothing, there to be named in the HasFields
// check. The operator is const and takes T&, so it fits read-only members as well.
struct FieldProbe {
  template <class T>
  void operator()(std::string_view, T&) const {}
};

// True when VisitFields can be called from outside the type. Nothing is run; the expression just
// has to be valid. QuickRead uses this to choose its record branch, so a type whose VisitFields is
// private falls through to the branch that returns false.
template <class T>
concept HasFields = requires(T& t) { t.VisitFields(FieldProbe{}); };

// ---- enums ----
template <class E>
struct EnumEntry {
  E value;
  // Views a string literal made by ENGINE_ENUM_ONE, so it stays valid after the entry itself is
  // gone.
  std::string_view name;
};

}  // namespace Engine

// The trailing comma separates the entries inside the braces of std::array, which allows one after
// the last entry.
#define ENGINE_ENUM_ONE(Type, member) ::Engine::EnumEntry<Type>{Type::member, #member},
// Defines a function returning the listed members in order; std::array deduces its size from them.
// The pointer parameter is unnamed and never read: it lets argument-dependent lookup find the
// function from the enum type, so the macro belongs in the enum's own namespace. A member left out
// of the list still compiles but is unknown to the lookups below.
#define ENGINE_ENUM(Type, ...)                                         \
  [[maybe_unused]] constexpr auto EngineEnumEntries(const Type*) {     \
    return std::array{ENGINE_FOR_EACH(ENGINE_ENUM_ONE, Type, __VA_ARGS__)}; \
  }

namespace Engine {

// Satisfied when lookup finds an EngineEnumEntries for this enum. The typed null pointer selects
// the overload and is not dereferenced.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EngineEnumEntries(static_cast<const E*>(nullptr)); };

// Returns the array by value. The loops below bind it directly, which keeps it alive until they
// finish.
template <NamedEnum E>
constexpr auto EnumEntries() {
  return EngineEnumEntries(static_cast<const E*>(nullptr));
}

// The member's name, or nothing for a value that names no member.
template <NamedEnum E>
std::optional<std::string_view> EnumName(E value) {
  // If two members share a value, the one listed first gives the name. The returned view points at
  // a literal, not into the temporary array.
  for (const auto& e : EnumEntries<E>())
    if (e.value == value) return e.name;
  return std::nullopt;
}

// Matches the whole name, with case counting unless ignoreCase is set. When ignoring case makes
// two members match, the first listed wins. An unknown or empty name gives nothing, so the caller
// chooses the fallback.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  for (const auto& e : EnumEntries<E>())
    if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
  return std::nullopt;
}

// Looks the number up among the listed members instead of casting it, so a number from outside
// cannot become an enum value without a name. With members 0, 1 and 2, the value 7 gives nothing.
template <NamedEnum E>
std::optional<E> EnumFromValue(long long value) {
  // Compares as long long, so the input is not narrowed to the enum's underlying type first: for a
  // uint8_t enum, 256 does not turn into 0 and match by accident.
  for (const auto& e : EnumEntries<E>())
    if (static_cast<long long>(e.value) == value) return e.value;
  return std::nullopt;
}

}  // namespace Engine
