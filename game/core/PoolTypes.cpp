// Registration of the pool's scene classes; the scene sets rootObject and timeVisit.
#include "engine/scene/TypeRegistry.h"
#include "game/core/ObjectPool.h"
#include "game/core/ObjectPoolManager.h"
#include "game/core/TimePool.h"

namespace PoolingObject::Runtime {

void RegisterPoolTypes(Engine::TypeRegistry& registry) {
  registry.Add<ObjectPool>("ObjectPool");
  registry.Add<ObjectPoolManager>("ObjectPoolManager");
  registry.Add<TimePool>("TimePool");
}

}  // namespace PoolingObject::Runtime
