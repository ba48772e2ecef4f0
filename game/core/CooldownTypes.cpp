// Registration of the cooldown classes under their scene names.
#include "engine/scene/TypeRegistry.h"
#include "game/core/CooldownController.h"
#include "game/core/CooldownManager.h"
#include "game/core/CooldownPresenter.h"
#include "game/core/CooldownSystem.h"

namespace Cooldown {

void RegisterCooldownTypes(Engine::TypeRegistry& registry) {
  registry.Add<CooldownSystem>("CooldownSystem");
  registry.Add<CooldownManager>("CooldownManager");
  registry.Add<CooldownController>("CooldownController");
  registry.Add<CooldownPresenter>("CooldownPresenter");
}

}  // namespace Cooldown
