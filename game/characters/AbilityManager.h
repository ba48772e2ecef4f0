// The abilities of a character, made from its level data by class name: one ability component
// per description and one condition component per condition, all on the manager's node, each
// ability listening to the character's animation event source.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/characters/Ability.h"
#include "game/characters/BaseAnimation.h"
#include "game/characters/BaseCondition.h"
#include "game/config/CharacterData.h"

class AbilityManager : public Engine::Attachment {
 public:
  std::map<std::string, Engine::Ref<Ability>, std::less<>> m_AbilityMap;
  std::map<std::string, std::vector<Engine::Ref<BaseCondition>>, std::less<>> m_ConditionMap;
  std::vector<DataLoader::Runtime::AbilityInfo> abilities;  // the list last given to Init

  // The node's manager, cleared; or a new one. What a character does before (re)building.
  static AbilityManager& ClearOrAdd(Engine::Node& node);

  // OnClear, "Get Type: AbilityManager", then per description in order: the ability of class
  // `name` (OnEnter with its data, this manager and the event source) and its conditions.
  // An unknown class name, or a name already in the list, is an error line and is skipped.
  void Init(const std::vector<DataLoader::Runtime::AbilityInfo>& input, BaseAnimation* eventCallBack);
  void Initialize(const std::vector<DataLoader::Runtime::AbilityInfo>& input, BaseAnimation* eventCallBack) {
    Init(input, eventCallBack);
  }
  // One condition of each named class per entry, filed under the ability; unknown classes are
  // an error line and skipped.
  void InitConditions(const std::string& ability, const std::vector<DataLoader::Runtime::ConditionInfo>& conditionInfos);
  // Runs the ability when it has conditions and all of them are met.
  void ExecuteAbility(const std::string& ability);
  void ResetAbilityCondition(const std::string& ability);
  // Destroys every ability and condition (gone at the end of the frame, but deaf to events and
  // asking nothing from now on) and empties both maps.
  void OnClear();
  void Clear() { OnClear(); }

  Ability* GetAbility(std::string_view name) const;
  template <class T>
  T* GetAbility() const;
  std::vector<BaseCondition*> GetConditions(std::string_view ability) const;

 protected:
  void OnDiscarded() override;
};

template <class T>
T* AbilityManager::GetAbility() const {
  for (const auto& [name, ability] : m_AbilityMap)
    if (auto* found = dynamic_cast<T*>(ability.Get())) return found;
  return nullptr;
}
