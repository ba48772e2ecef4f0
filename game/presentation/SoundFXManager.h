// Sets up a character's event-driven sounds: one CharacterSoundFX on the manager's node per
// sound entry of its level data.
#pragma once

#include <vector>

#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/config/CharacterData.h"
#include "game/presentation/CharacterSoundFX.h"
#include "game/presentation/IInitData.h"

class SoundFXManager : public Engine::Attachment, public IInitData {
 public:
  // Input: a std::vector<SoundInfo>. Sounds of an earlier Init are removed first.
  void Init(const std::any& input, BaseAnimation* eventCallBack) override;
  void Init(const std::vector<DataLoader::Runtime::SoundInfo>& input, BaseAnimation* eventCallBack);

  const std::vector<Engine::Ref<CharacterSoundFX>>& Sounds() const { return _sounds; }

 private:
  std::vector<Engine::Ref<CharacterSoundFX>> _sounds;
};
