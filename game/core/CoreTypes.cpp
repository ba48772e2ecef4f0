// Registration of the core services' classes.
#include "game/core/CoreTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace Core {

void RegisterCoreTypes() {
  [[maybe_unused]] auto& registry = Engine::TypeRegistry::Global();
}

}  // namespace Core
