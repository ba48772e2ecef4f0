// One subscription by token through a handle; the sound goes through the sound controller.
#include "game/presentation/CharacterSoundFX.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/presentation/SoundController.h"

// Plays a sound when a named animation event arrives. Init stores the entry and moves the single
// subscription to the given source; OnCallBack matches incoming names against the entry, and
// ActionCallBack passes the sound key on. Discarding the component ends the subscription.
void CharacterSoundFX::Init(const std::any& input, BaseAnimation* eventCallBack) {
  if (const auto* entry = std::any_cast<DataLoader::Runtime::SoundInfo>(&input)) {
    Init(*entry, eventCallBack);
    return;
  }
  Rt().GetLog().Error(fmt::format("CharacterSoundFX on '{}': Init takes a sound entry", GetNode().Path()));
}

void CharacterSoundFX::Init(const DataLoader::Runtime::SoundInfo& input, BaseAnimation* eventCallBack) {
  data = input;
  // Must come before _source and _token are overwritten: they are the only record of the old
  // subscription, which would otherwise stay active and play the sound a second time.
  Unsubscribe();
  _source = eventCallBack;
  // A null source leaves the component detached, with the new entry stored.
  if (!eventCallBack) return;
  Engine::Ref<CharacterSoundFX> self(this);
  _token = eventCallBack->Subscribe([self](const std::string& eventName) {
    if (CharacterSoundFX* sound = self.Get()) sound->OnCallBack(eventName);
  });
}

void CharacterSoundFX::OnCallBack(const std::string& eventCallBack) {
  if (eventCallBack == BaseAnimation::EndEventOf(data.eventActive)) EndActionCallBack();
  if (eventCallBack == data.eventActive) ActionCallBack();
}

void CharacterSoundFX::ActionCallBack() {
  if (auto* sound = SoundController::Instance()) sound->PlaySound(data.pathResource, 1);
}

void CharacterSoundFX::Unsubscribe() {
  if (BaseAnimation* source = _source.Get()) source->Unsubscribe(_token);
  // Clearing both makes a repeated call harmless.
  _source = nullptr;
  _token = 0;
}

void CharacterSoundFX::OnDiscarded() { Unsubscribe(); }
