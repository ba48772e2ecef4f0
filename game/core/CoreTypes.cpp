// Registration of the core services' classes.
#include "game/core/CoreTypes.h"

#include "engine/runtime/EngineTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CooldownSystem.h"
#include "game/core/MultiRandomBar.h"
#include "game/core/ObjectPool.h"

namespace Core {

void RegisterCoreTypes() {
  Engine::RegisterEngineTypes();
  auto& registry = Engine::TypeRegistry::Global();
  Cooldown::RegisterCooldownTypes(registry);
  PoolingObject::Runtime::RegisterPoolTypes(registry);
  RegisterUtilityTypes(registry);
}

}  // namespace Core
