// Each Init adds one subscription (by token, through a handle), dropped when the effect goes.
#include "game/presentation/CharacterEffect.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

// Ties a loaded effect to animation events. Init stores the entry, subscribes to the source and
// loads the template; each event name then reaches OnCallBack, which compares it with the stored
// entry and restarts or stops the effect. OnDiscarded removes the subscriptions.
void CharacterEffect::Init(const std::any& input, BaseAnimation* eventCallBack) {
  if (const auto* entry = std::any_cast<DataLoader::Runtime::VFXInfo>(&input)) {
    Init(*entry, eventCallBack);
    return;
  }
  Rt().GetLog().Error(fmt::format("CharacterEffect on '{}': Init takes an effect entry", GetNode().Path()));
}

void CharacterEffect::Init(const DataLoader::Runtime::VFXInfo& input, BaseAnimation* eventCallBack) {
  data = input;
  if (eventCallBack) {
    Engine::Ref<CharacterEffect> self(this);
    const auto token = eventCallBack->Subscribe([self](const std::string& eventName) {
      if (CharacterEffect* effect = self.Get()) effect->OnCallBack(eventName);
    });
    // The token is kept beside its source because unsubscribing needs both.
    _subscriptions.push_back({eventCallBack, token});
  }
  // Runs even without an event source; the effect then loads but no event drives it.
  Load(data.data);
}

void CharacterEffect::OnCallBack(const std::string& eventCallBack) {
  // For eventActive "Hit", "OnEndHit" stops the effect and "Hit" restarts it.
  if (eventCallBack == BaseAnimation::EndEventOf(data.data.eventActive)) EndActionCallBack();
  if (eventCallBack == data.data.eventActive) ActionCallBack();
}

void CharacterEffect::ActionCallBack() { Restart(); }

void CharacterEffect::EndActionCallBack() { Stop(); }

void CharacterEffect::OnDiscarded() {
  for (const auto& subscription : _subscriptions)
    if (BaseAnimation* source = subscription.source.Get()) source->Unsubscribe(subscription.token);
  _subscriptions.clear();
}
