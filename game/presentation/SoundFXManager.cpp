// The sounds are components of the manager's node, one per entry, made afresh at every Init.
#include "game/presentation/SoundFXManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

void SoundFXManager::Init(const std::any& input, BaseAnimation* eventCallBack) {
  if (const auto* list = std::any_cast<std::vector<DataLoader::Runtime::SoundInfo>>(&input)) {
    Init(*list, eventCallBack);
    return;
  }
  Rt().GetLog().Error(fmt::format("SoundFXManager on '{}': Init takes a list of sound entries", GetNode().Path()));
}

void SoundFXManager::Init(const std::vector<DataLoader::Runtime::SoundInfo>& input, BaseAnimation* eventCallBack) {
  for (const auto& sound : _sounds) {
    if (CharacterSoundFX* old = sound.Get()) {
      old->Init(DataLoader::Runtime::SoundInfo{}, nullptr);  // deaf at once; gone at the flush
      old->Remove();
    }
  }
  _sounds.clear();
  for (const auto& entry : input) {
    auto& sound = GetNode().Attach<CharacterSoundFX>();
    sound.Init(entry, eventCallBack);
    _sounds.emplace_back(sound);
  }
}
