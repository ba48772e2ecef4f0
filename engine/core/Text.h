// Small text helpers shared by the engine: natural order, case folding, type names.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

// "x_1_9" < "x_1_10": runs of digits compare by value, everything else by character.
bool NaturalLess(std::string_view a, std::string_view b);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

// "Game::Foo<int>" -> "Foo<int>" for a demangled C++ type.
std::string SimpleTypeName(const std::type_info& type);
std::string DemangledTypeName(const std::type_info& type);

std::vector<std::string_view> Split(std::string_view text, char separator);

// The part of a name before its first '(' ("Dirt(copy)" -> "Dirt").
std::string_view NameBeforeParen(std::string_view name);

}  // namespace Engine
