// The registry holds weak handles: a destroyed character's entry is dropped when it goes and
// skipped by lookups until then.
#include "game/characters/CharacterInformation.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/runtime/Runtime.h"

// Gives each id to one live character at a time. Initialize claims the id, Find and All read the
// map and step over entries whose character is gone, and OnDiscarded gives the id back. The
// transparent comparison lets Find search with a string_view without building a string.
std::map<std::string, Engine::Ref<CharacterInformation>, std::less<>> CharacterInformation::CharacterList;

namespace {
// Evaluated for its side effect: it registers a hook that empties the map on a process-state
// reset, so entries do not outlast it.
const bool kResetRegistered = [] {
  Engine::ProcessState::OnReset("CharacterInformation.CharacterList", [] { CharacterInformation::CharacterList.clear(); });
  return true;
}();
}  // namespace

bool CharacterInformation::Initialize(std::string newId, int newLevel, std::vector<Item> items) {
  (void)kResetRegistered;
  id = std::move(newId);
  level = newLevel;
  itemsEquip = std::move(items);
  // try_emplace leaves an existing entry alone. It is taken over below if its holder is gone or is
  // this object, and refused otherwise. The fields are already set by then, so a refused character
  // still carries the id.
  auto [entry, isNew] = CharacterList.try_emplace(id, this);
  if (isNew || !entry->second || entry->second.Get() == this) {
    entry->second = this;
    return true;
  }
  Engine::CurrentLog().Error(fmt::format("CharacterInformation on '{}': the id '{}' is already registered by '{}'; refused",
                                         GetNode().Path(), id, entry->second->GetNode().Path()));
  return false;
}

void CharacterInformation::Initialize(const CharacterInformation& info) {
  id = info.id;
  level = info.level;
  itemsEquip = info.itemsEquip;
}

CharacterInformation* CharacterInformation::Find(std::string_view characterId) {
  auto it = CharacterList.find(characterId);
  return it == CharacterList.end() ? nullptr : it->second.Get();
}

std::vector<CharacterInformation*> CharacterInformation::All() {
  std::vector<CharacterInformation*> out;
  for (const auto& [key, character] : CharacterList)
    if (character) out.push_back(character.Get());
  return out;
}

void CharacterInformation::OnDiscarded() {
  auto it = CharacterList.find(id);
  // A refused or copied character shares its id with the registered one, so the holder is compared
  // first; otherwise its discard would remove the other's entry.
  if (it != CharacterList.end() && (it->second.Get() == this || !it->second)) CharacterList.erase(it);
}
