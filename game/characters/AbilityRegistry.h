// Abilities and conditions by class name, as a character's level data names them: the kinds
// are registered with the type registry, and these make one on a node only when the name is
// a registered kind of the right base.
#pragma once

#include <string_view>

#include "engine/scene/Node.h"
#include "game/characters/Ability.h"
#include "game/characters/BaseCondition.h"

namespace Engine {
class TypeRegistry;
}

class AbilityRegistry {
 public:
  AbilityRegistry() = delete;

  // The ability or condition kinds of the game ("Break", "CountDownCondition").
  static void RegisterKinds(Engine::TypeRegistry& registry);

  // A new component of the named class on the node; nullptr (no error line) when the name is
  // not a registered kind of that base.
  static Ability* AddAbility(Engine::Node& node, std::string_view className);
  static BaseCondition* AddCondition(Engine::Node& node, std::string_view className);
  static bool IsAbility(std::string_view className);
  static bool IsCondition(std::string_view className);
};
