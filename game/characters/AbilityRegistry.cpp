// Kinds live in the engine's type registry; a name of the wrong base leaves the node untouched.
#include "game/characters/AbilityRegistry.h"

#include "engine/scene/TypeRegistry.h"
#include "game/characters/Break.h"
#include "game/characters/CountDownCondition.h"

namespace {

// Turns a class name from data into a component, but just when the registered type has the wanted
// base. IsKind makes a loose instance and tests it with dynamic_cast, and AddKind attaches to the
// node after that test passes. The public methods pick Ability or BaseCondition as the base.
template <class Base>
bool IsKind(std::string_view className) {
  const Engine::TypeInfo* info = Engine::TypeRegistry::Global().Find(className);
  // An unknown name, or a type that has no factory, is of no kind.
  if (!info || !info->make) return false;
  // The type is known just by making one, so a constructor runs for each check as well as for the
  // component itself; keep constructors free of side effects.
  const auto probe = info->make();
  return dynamic_cast<Base*>(probe.get()) != nullptr;
}

template <class Base>
Base* AddKind(Engine::Node& node, std::string_view className) {
  if (!IsKind<Base>(className)) return nullptr;
  return dynamic_cast<Base*>(Engine::TypeRegistry::Global().Attach(node, className));
}

}  // namespace

void AbilityRegistry::RegisterKinds(Engine::TypeRegistry& registry) {
  registry.Add<Break>("Break");
  registry.Add<CountDownCondition>("CountDownCondition");
}

Ability* AbilityRegistry::AddAbility(Engine::Node& node, std::string_view className) {
  return AddKind<Ability>(node, className);
}

BaseCondition* AbilityRegistry::AddCondition(Engine::Node& node, std::string_view className) {
  return AddKind<BaseCondition>(node, className);
}

bool AbilityRegistry::IsAbility(std::string_view className) { return IsKind<Ability>(className); }

bool AbilityRegistry::IsCondition(std::string_view className) { return IsKind<BaseCondition>(className); }
