// Effects are matched by name among every CharacterEffect below, switched-off ones included.
#include "game/presentation/VFXEffectManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/presentation/CharacterEffect.h"

// Passes a character's effect entries to the matching effects below this node. The untyped Init
// only unpacks the list and hands it to the typed one; any other content, an empty any included,
// is logged and changes nothing.
void VFXEffectManager::Init(const std::any& input, BaseAnimation* eventCallBack) {
  if (const auto* list = std::any_cast<std::vector<DataLoader::Runtime::VFXInfo>>(&input)) {
    Init(*list, eventCallBack);
    return;
  }
  Rt().GetLog().Error(fmt::format("VFXEffectManager on '{}': Init takes a list of effect entries", GetNode().Path()));
}

void VFXEffectManager::Init(const std::vector<DataLoader::Runtime::VFXInfo>& input, BaseAnimation* eventCallBack) {
  Rt().GetLog().Info("Init vfx");
  std::vector<CharacterEffect*> effects;
  GetNode().FindAllBelow(effects, Engine::Inactive::Include);
  // An entry that matches no effect is skipped silently. Two entries with the same name both
  // initialise the same effects, the later one last.
  for (const auto& entry : input)
    for (CharacterEffect* effect : effects)
      if (effect->effectName == entry.name) effect->Init(entry, eventCallBack);
}
