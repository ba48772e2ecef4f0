// Abilities and conditions are components of the manager's node, silenced at once when cleared.
#include "game/characters/AbilityManager.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/AbilityRegistry.h"

// Builds a character's abilities and their conditions on one node and decides when an ability
// runs. Init creates each ability, then InitConditions files its conditions under the ability's
// name. A condition that changes state calls ExecuteAbility, which checks the whole list before
// running the ability. Both maps hold weak references keyed by that name, so every use tests
// whether the object still exists. OnClear detaches the old objects before removing them, which
// lets Init run again in the same frame.
AbilityManager& AbilityManager::ClearOrAdd(Engine::Node& node) {
  if (auto* manager = node.Get<AbilityManager>()) {
    // A manager already on its way out would vanish with whatever was built on it, so a new one is
    // attached instead.
    if (!manager->Removing()) {
      manager->OnClear();
      return *manager;
    }
  }
  return node.Attach<AbilityManager>();
}

void AbilityManager::Init(const std::vector<DataLoader::Runtime::AbilityInfo>& input, BaseAnimation* eventCallBack) {
  // Empties the maps first; otherwise the names of the previous build would count as duplicates
  // below.
  OnClear();
  Rt().GetLog().Info("Get Type: " + ClassName());
  // Stored before the loop because OnEnter receives this manager and may read the list, as Break
  // does for its speed.
  abilities = input;
  for (const auto& description : abilities) {
    if (m_AbilityMap.find(description.name) != m_AbilityMap.end()) {
      Rt().GetLog().Error(fmt::format("AbilityManager on '{}': the ability '{}' is listed twice; the later one is skipped",
                                      GetNode().Path(), description.name));
      continue;
    }
    Ability* ability = AbilityRegistry::AddAbility(GetNode(), description.name);
    if (!ability) {
      Rt().GetLog().Error(fmt::format("AbilityManager on '{}': '{}' is not an ability class; skipped", GetNode().Path(),
                                      description.name));
      continue;
    }
    ability->OnEnter(description.data, this, eventCallBack);
    // The ability has to be in the map before its conditions are set up: one that is met at once
    // calls ExecuteAbility, which looks the ability up here.
    m_AbilityMap.emplace(description.name, ability);
    InitConditions(description.name, description.conditions ? *description.conditions
                                                             : std::vector<DataLoader::Runtime::ConditionInfo>{});
  }
}

void AbilityManager::InitConditions(const std::string& ability,
                                    const std::vector<DataLoader::Runtime::ConditionInfo>& conditionInfos) {
  for (const auto& info : conditionInfos) {
    BaseCondition* condition = AbilityRegistry::AddCondition(GetNode(), info.name);
    if (!condition) {
      Rt().GetLog().Error(fmt::format("AbilityManager on '{}': '{}' of the ability '{}' is not a condition class; skipped",
                                      GetNode().Path(), info.name, ability));
      continue;
    }
    // filed before it is set up, so a condition met at once already counts
    m_ConditionMap[ability].emplace_back(condition);
    condition->SetConditionInfo(ability, info.rawParams.get(), this, {});
  }
}

void AbilityManager::ExecuteAbility(const std::string& ability) {
  auto conditions = m_ConditionMap.find(ability);
  // An ability without filed conditions has no entry and is not run from here, also when all its
  // condition names were unknown.
  if (conditions == m_ConditionMap.end()) return;
  // A condition whose object is gone counts as unmet and so blocks the ability.
  for (const auto& condition : conditions->second)
    if (!condition || !condition->IsSuitable()) return;
  if (Ability* target = GetAbility(ability)) target->ExecuteAbility();
}

void AbilityManager::ResetAbilityCondition(const std::string& ability) {
  auto conditions = m_ConditionMap.find(ability);
  if (conditions == m_ConditionMap.end()) return;
  const auto list = conditions->second;  // a reset may ask this manager again
  for (const auto& condition : list)
    if (BaseCondition* c = condition.Get()) c->ResetCondition();
}

void AbilityManager::OnClear() {
  for (auto& [name, ability] : m_AbilityMap) {
    if (Ability* a = ability.Get()) {
      a->UnsubscribeEvents();
      a->Remove();
    }
  }
  for (auto& [name, list] : m_ConditionMap) {
    for (auto& condition : list) {
      if (BaseCondition* c = condition.Get()) {
        c->SetEnabled(false);  // no more countdown ticks before the flush takes it
        // Without this, a late change of state could reach ExecuteAbility by name and run a new
        // ability that Init has since filed under the same name.
        c->_abilityManager = nullptr;
        c->Remove();
      }
    }
  }
  m_AbilityMap.clear();
  m_ConditionMap.clear();
}

Ability* AbilityManager::GetAbility(std::string_view name) const {
  // The maps use std::less<>, so a string_view is looked up without building a string. Null means
  // either an unknown name or an ability that is gone.
  auto it = m_AbilityMap.find(name);
  return it == m_AbilityMap.end() ? nullptr : it->second.Get();
}

std::vector<BaseCondition*> AbilityManager::GetConditions(std::string_view ability) const {
  std::vector<BaseCondition*> out;
  auto it = m_ConditionMap.find(ability);
  if (it == m_ConditionMap.end()) return out;
  // Conditions that are gone are left out, so the result can be shorter than the filed list.
  for (const auto& condition : it->second)
    if (condition) out.push_back(condition.Get());
  return out;
}

void AbilityManager::OnDiscarded() {
  if (!GetNode().Retiring()) {
    OnClear();  // the manager alone goes: its abilities and conditions go with it
    return;
  }
  // the whole character goes: everything is taken at this flush, only stop listening
  for (auto& [name, ability] : m_AbilityMap)
    if (Ability* a = ability.Get()) a->UnsubscribeEvents();
  m_AbilityMap.clear();
  m_ConditionMap.clear();
}
