// Sets up a character's event-driven effects: each effect entry of its level data goes to
// every CharacterEffect below the manager whose effectName is the entry's name.
#pragma once

#include <vector>

#include "engine/scene/Attachment.h"
#include "game/config/CharacterData.h"
#include "game/presentation/IInitData.h"

class VFXEffectManager : public Engine::Attachment, public IInitData {
 public:
  // Input: a std::vector<VFXInfo>. Logs "Init vfx"; effects without an entry stay unloaded.
  void Init(const std::any& input, BaseAnimation* eventCallBack) override;
  void Init(const std::vector<DataLoader::Runtime::VFXInfo>& input, BaseAnimation* eventCallBack);
};
