// Subscribed by token through a handle: an unsubscribed or destroyed ability is never called.
#include "game/characters/Ability.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/characters/AbilityManager.h"

// Ties an ability to the animation events that drive it. OnEnter stores the settings and
// subscribes, OnCallBack turns matching event names into the two action hooks, and
// UnsubscribeEvents cuts the link. The source and the token belong together, since a token means
// something just to the source that issued it.
void Ability::OnEnter(const DataLoader::Runtime::AbilityData& input, AbilityManager* abilityManager,
                      BaseAnimation* animCallBack) {
  data = input;
  _AbilityManager = abilityManager;
  if (animCallBack) animCallBack->SetSpeed(static_cast<float>(data.speedAnim));
  effectPoint.clear();
  std::vector<EffectPosition*> points;
  Engine::Node& character = abilityManager ? abilityManager->GetNode() : GetNode();
  character.FindAllBelow(points, Engine::Inactive::Include);
  effectPoint.assign(points.begin(), points.end());
  // Must run before _baseAnimation is overwritten: the token held here came from the earlier
  // source.
  UnsubscribeEvents();
  _baseAnimation = animCallBack;
  if (!animCallBack) return;
  Engine::Ref<Ability> self(this);
  _eventToken = animCallBack->Subscribe([self](const std::string& eventName) {
    if (Ability* ability = self.Get()) ability->OnCallBack(eventName);
  });
}

void Ability::OnCallBack(const std::string& eventCallBack) {
  // With animEventName "Hit", "OnEndHit" ends the action and "Hit" performs it; other names fall
  // through both tests.
  if (eventCallBack == BaseAnimation::EndEventOf(data.animEventName)) EndActionCallBack();
  if (eventCallBack == data.animEventName) ActionCallBack();
}

void Ability::ExecuteAbility() {}

void Ability::ResetCondition() {
  const std::string name = ClassName();
  Rt().GetLog().Info("Condition type:" + name);
  if (AbilityManager* manager = _AbilityManager.Get()) manager->ResetAbilityCondition(name);
}

void Ability::UnsubscribeEvents() {
  if (BaseAnimation* source = _baseAnimation.Get()) source->Unsubscribe(_eventToken);
  _eventToken = 0;
}

void Ability::OnDiscarded() { UnsubscribeEvents(); }
