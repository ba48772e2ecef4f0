// State names come from the enum's constexpr table, checked at compile time to have no gaps.
#include "game/characters/ObjectState.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

// Proves that each entry's position equals its value, which lets ObjectStateName index the table
// directly instead of searching it.
constexpr bool NamesFollowValues() {
  constexpr auto entries = Engine::EnumEntries<ObjectState>();
  if (entries.size() != kObjectStateCount) return false;
  for (size_t i = 0; i < entries.size(); ++i)
    if (static_cast<size_t>(entries[i].value) != i) return false;
  return true;
}
static_assert(NamesFollowValues(), "ObjectState names must list the values 0..18 in order");

}  // namespace

std::string ObjectStateName(ObjectState state) {
  const auto value = static_cast<int32_t>(state);
  // The range is tested while the value is still signed; cast first, -1 would become a huge index.
  // 16 gives "BossAppear", 19 gives "19" and a warning.
  if (value >= 0 && value < kObjectStateCount) {
    return std::string(Engine::EnumEntries<ObjectState>()[static_cast<size_t>(value)].name);
  }
  Engine::CurrentLog().Warning(fmt::format("ObjectState {} has no name (the states are 0 to {})", value,
                                           kObjectStateCount - 1));
  return std::to_string(value);
}
