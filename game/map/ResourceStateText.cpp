// Splits on '-' then ',' and reads whole numbers strictly; an empty ids or amounts part is allowed.
#include "game/map/ResourceStateText.h"

#include <fmt/format.h>

#include "engine/core/Numbers.h"
#include "engine/core/Text.h"

namespace ResourceStateMachine {
// Turns one state string into hit points and drops, or into nothing plus a reason in why; one bad
// number rejects the whole state, not just one drop.
std::optional<ResourceStateText> ResourceStateText::Parse(std::string_view text, std::string& why) {
  const auto parts = Engine::Split(text, '-');
  if (parts.size() < 3) {
    why = fmt::format("needs three '-'-separated parts (hit points, drop ids, amounts), has {}", parts.size());
    return std::nullopt;
  }
  const auto hp = Engine::ParseInt32(parts[0]);
  if (!hp) {
    why = fmt::format("hit points \"{}\" are not a whole number", parts[0]);
    return std::nullopt;
  }
  if (*hp <= 0) {
    why = fmt::format("hit points {} must be above 0", *hp);
    return std::nullopt;
  }
  // The amounts are read before the ids, so a bad amount fails the parse even when no id would use
  // it.
  std::vector<int> amounts;
  if (!parts[2].empty()) {
    for (std::string_view cell : Engine::Split(parts[2], ',')) {
      const auto amount = Engine::ParseInt32(cell);
      if (!amount) {
        why = fmt::format("amount \"{}\" is not a whole number", cell);
        return std::nullopt;
      }
      amounts.push_back(*amount);
    }
  }
  ResourceStateText state;
  state.hp = *hp;
  if (!parts[1].empty()) {
    const auto ids = Engine::Split(parts[1], ',');
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i].empty()) continue;  // no template "Prefabs/Resource/" to drop
      // Ids and amounts pair by position, and a blank id still uses up its place: "10-,Gold-5,7"
      // gives Gold 7, not 5.
      state.drops.push_back({std::string(ids[i]), i < amounts.size() ? amounts[i] : 0});
    }
  }
  return state;
}

}  // namespace ResourceStateMachine
